#include "objects/activities/sequence/sequence.h"

#include "engine/touch.h"
#include "objects/common/store_image.h"

namespace quorvel {

Sequence::Sequence(SlideValue x) : ActivityFrame(std::move(x), rows::Sequence) {}

void Sequence::onStageReady() {
  ActivityFrame::onStageReady();
  buildSubmit();
  objectives = ObjectivesPopup::forSlide(xml());
  if (objectives) addChild(objectives);
}

void Sequence::readItems() {
  // The item as written: the carriages are compared with it exactly.
  for (auto img : xml().children("img")) items.push_back({img.child_value(), attrOf(img, "id")});
}

void Sequence::buildTrain() {
  train = ui::LayoutGroup::horizontal();
  train->setName("train");
  train->setBoxSize(W, H / 6);
  train->setY(H / 3);
  train->setHorizontalAlign(ui::HAlign::Center);
  train->setVerticalAlign(ui::VAlign::Bottom);
  contentContainer()->addChild(train);  // on the stage first: a carriage builds when it joins
  auto engine = namedStoreImage("firstCarriageLeft");
  if (engine->height() > 0) engine->setScale(H / 5 / engine->height());
  train->addChild(engine);
  for (const auto& item : items) {
    auto carriage = std::make_shared<TrainCarriage>();
    train->addChild(carriage);  // builds it
    if (carriage->height() > 0) carriage->setScale(H / 6 / carriage->height());
    if (item.id == "1") {
      carriage->input->setText(item.text);
      carriage->input->setEditable(false);
      carriage->input->setSelectable(false);
    }
    carriages.push_back(carriage);
  }
  train->layout();  // the carriages were scaled after they joined the row
}

void Sequence::buildSubmit() {
  submitButton = namedStoreImage("submitButton");
  if (submitButton->height() > 0) submitButton->setScale(H / 10 / submitButton->height());
  submitButton->setPosition(W - 1.2f * submitButton->width(), H - 1.2f * submitButton->height());
  std::weak_ptr<eng::Node> weak = weak_from_this();
  submitButton->on(eng::kTouch, [weak](eng::Event& e) {
    auto self = std::static_pointer_cast<Sequence>(weak.lock());
    if (self && !self->isDisposed() && static_cast<eng::TouchEvent&>(e).getTouch(self->submitButton.get(), eng::TouchPhase::Began))
      self->onSubmit();
  });
  addChild(submitButton);
}

void Sequence::onSubmit() {
  if (carriages.empty()) return;  // only the engine: nothing to judge
  for (size_t i = 0; i < carriages.size(); i++) {
    if (carriages[i]->input->text() != items[i].text) {
      feedback(false);  // the walk ends at the first mismatch
      return;
    }
  }
  feedback(true);
}

}  // namespace quorvel
