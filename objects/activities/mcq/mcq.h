#pragma once
// Multiple choice ("mcq"): a series of points, each a prompt (a picture, or a word on a card)
// and two or more options (pictures, letters or words). The option whose id is "2" is right;
// a right answer leads to the next point when its happy sound has ended, and after the last
// point the slide sends "right".
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"

namespace quorvel {

namespace rows {
extern const FrameRow MCQ;
}

class MCQ : public ActivityFrame {
 public:
  explicit MCQ(SlideValue x);
  static constexpr const char* RIGHT = "right";

  struct Img {
    std::string text, id, sound;
  };
  // One entry per point: its img elements in document order (the prompt, then the options).
  std::vector<std::vector<Img>> points;
  size_t index = 0;
  std::vector<Img> opArray;
  bool isOptionImages = false;
  std::shared_ptr<eng::Node> main1;      // the picture prompt last built in this slide
  std::shared_ptr<eng::Node> mainImage;  // the current prompt, named "main"
  std::shared_ptr<eng::Container> con;   // prompt and options of the current point

 protected:
  void readItems() override;
  bool hasItems() const override { return !points.empty(); }
  void showFirstItem() override { getData(); }
  std::string itemSound() const override;
  bool hasNextItem() const override { return index + 1 < points.size(); }
  void showNextItem() override;
  std::string promptSound() const override { return itemSound(); }

 private:
  void getData();
  void getMain();
  void prepareOptions();
  void prepareOptions2();
  std::vector<Img> pointOptions() const;
  void onHover(eng::TouchEvent& e, eng::Node& option, const std::string& id, const std::string& sound);
  void listenOption(const std::shared_ptr<eng::Node>& node, const Img& op);
  const std::vector<Img>& point() const { return points[index]; }
};

}  // namespace quorvel
