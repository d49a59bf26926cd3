#pragma once
// The sequence train ("sequence"): an engine leads a train of carriages, one per item of the
// slide in document order. Given carriages (id "1") show their item and cannot be edited; the
// others are empty fields the child types into. Submit checks every carriage against its item,
// exactly as typed: all matching shows the happy face and plays the happy sound, the first one
// that does not match the sad face and sound. The child may change the entries and submit again
// at will; there is no score and no event, and the slide never ends by itself. A slide without
// items shows only the engine, and Submit does nothing. It may carry the objectives pop-up.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/objectives_popup.h"
#include "objects/activities/sequence/train_carriage.h"

namespace quorvel {

namespace rows {
extern const FrameRow Sequence;
}

class Sequence : public ActivityFrame {
 public:
  explicit Sequence(SlideValue x);

  struct Item {
    std::string text, id;
  };
  std::vector<Item> items;
  std::shared_ptr<ui::LayoutGroup> train;
  std::vector<std::shared_ptr<TrainCarriage>> carriages;
  std::shared_ptr<eng::Image> submitButton;
  std::shared_ptr<ObjectivesPopup> objectives;

  // Judges the train: right when every carriage holds its item.
  void onSubmit();

 protected:
  void onStageReady() override;
  void readItems() override;
  void showFirstItem() override { buildTrain(); }

 private:
  void buildTrain();
  void buildSubmit();
};

}  // namespace quorvel
