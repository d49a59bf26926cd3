/*
 * Builds the passage once, then a question row and an options row for each point. Positions depend
 * on one another: the question row hangs from the passage, and its laid-out height places the
 * answer and options rows, so they must be built in that order. Touching an option only reports
 * right or wrong to the frame's feedback; moving on happens in showNextItem(), which advances
 * index and rebuilds the two rows. The answer row and the model answer belong to the slide and
 * outlive a change of point.
 */
#include "objects/activities/comprehension/comprehension.h"

#include <cmath>

#include "objects/activities/frame/answer_input.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/activities/frame/op_text.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"

namespace quorvel {

namespace {

eng::TextFormat passageFormat(float W) {
  eng::TextFormat f;
  f.font = "Sans Font";
  f.italic = true;
  f.size = std::ceil(W / 36);
  f.color = 0x000000;
  return f;
}

}  // namespace

Comprehension::Comprehension(SlideValue x, bool answer) : ActivityFrame(std::move(x), rows::Comprehension), answer_(answer) {}

void Comprehension::readItems() {
  // The passage comes first because buildQuestionRow() reads its position.
  buildPassage();
  std::vector<pugi::xml_node> read;
  for (auto p : xml().children("point")) read.push_back(p);
  points = drawShuffle(read);
}

std::string Comprehension::itemSound() const { return childText(xml(), "sound"); }

void Comprehension::buildPassage() {
  const float areaW = 0.9f * W, areaH = 0.45f * H, gap = W / 80;
  const std::string image = childText(xml(), "image");
  // With a picture, the text gives up a square of side areaH and one gap, so the three together
  // fill areaW. On a 1920 by 1080 stage that is 1728 - 486 - 24 = 1218.
  const float T = image.empty() ? areaW : areaW - areaH - gap;
  passage = std::make_shared<eng::Container>();
  passage->setName("passage");
  passage->setPosition(0.05f * W, H / 8);
  // Reaches 0.02 W past the text on the left and 0.005 W on the right, and leaves the picture
  // uncovered. It is added before the flow so that it lies behind the text.
  auto backdrop = eng::Quad::make(T + 0.025f * W, areaH, 0xFFFFFF);
  backdrop->setAlpha(0.65f);
  backdrop->setX(-0.02f * W);
  passage->addChild(backdrop);
  auto flow = ui::LayoutGroup::flow(gap);
  flow->setBoxSize(areaW, areaH);
  eng::TextFormat f = passageFormat(W);
  f.wordWrap = true;
  f.autoSize = eng::TextAutoSize::Height;
  passageText = eng::Text::make(T, 0, childText(xml(), "txt"), f);
  passageText->setName("passageText");
  flow->addChild(passageText);
  if (!image.empty()) {
    passagePicture = ui::ImageLoader::make();
    passagePicture->setName("passagePicture");
    passagePicture->setBoxSize(areaH, areaH);
    passagePicture->setSource(mediaPicturePath(image));
    flow->addChild(passagePicture);
  }
  passage->addChild(flow);
  contentContainer()->addChild(passage);
}

void Comprehension::showFirstItem() {
  if (listenAgain) listenAgain->setVisible(!itemSound().empty());
  getData();
}

// Does no bounds check: hasNextItem() must be true before the call, or points[index] reads past
// the end.
void Comprehension::showNextItem() {
  index++;
  getData();
}

void Comprehension::getData() {
  auto& con = *contentContainer();
  // Both rows are null at the first point, so there is nothing to remove then.
  if (questionRow) con.removeChild(questionRow, true);
  if (optionsRow) con.removeChild(optionsRow, true);
  buildQuestionRow();
  // Built at the first point only, so typed text and a shown model answer stay when the point
  // changes. The row also keeps the place that the first question's height gave it.
  if (answer_ && !answerRow) buildAnswerRow();
  buildOptionsRow();
}

void Comprehension::buildQuestionRow() {
  const auto point = points[index];
  const float inset = H / 40;
  questionRow = ui::LayoutGroup::horizontal(inset);
  questionRow->setName("questionRow");
  questionRow->setPadding(inset);
  questionRow->setVerticalAlign(ui::VAlign::Center);
  questionRow->setBackground(ui::Skin::solid(0xFF0000, 0.3f));
  eng::TextFormat f = passageFormat(W);
  f.autoSize = eng::TextAutoSize::Both;
  auto text = eng::Text::make(0, 0, childText(point, "question"), f);
  text->setName("question");
  questionRow->addChild(text);
  const std::string img = attrOf(point.child("question"), "img");
  if (!img.empty()) {
    // As high as the row that the text makes.
    const float side = text->height() + 2 * inset;
    auto pic = ui::ImageLoader::make();
    pic->setName("questionPicture");
    pic->setBoxSize(side, side);
    pic->setSource(mediaPicturePath(img));
    questionRow->addChild(pic);
  }
  // The 0.45 H is the passage's height from buildPassage() and must change with it; the extra
  // tenth is the space between. From H / 8 this puts the row at 0.62 H.
  questionRow->setPosition(passage->x(), passage->y() + 1.1f * 0.45f * H);
  contentContainer()->addChild(questionRow);
  // Laid out at once, because the rows built next read its layoutHeight().
  questionRow->validate();
}

void Comprehension::buildAnswerRow() {
  const float rowW = 0.9f * W, rowH = H / 10, inset = H / 40;
  answerRow = ui::LayoutGroup::horizontal(inset);
  answerRow->setName("answerRow");
  answerRow->setBoxSize(rowW, rowH);
  answerRow->setPadding(inset);
  answerRow->setVerticalAlign(ui::VAlign::Center);
  const float top = questionRow->y() + 1.1f * questionRow->layoutHeight();
  answerRow->setPosition(passage->x(), top);

  eng::TextFormat typed;
  typed.font = "JF Font";
  typed.size = H / 16;
  typed.color = 0x000000;
  input = answerInput(0.75f * rowW, rowH - inset, typed);
  input->setBackground(ui::Skin::solid(0xFFFFFF));
  eng::TextFormat prompt = typed;
  prompt.size = H / 20;
  prompt.color = 0x282828;
  prompt.vAlign = eng::VAlign::Center;
  input->setPromptStyle(prompt);
  input->setPrompt("write the answer here");
  answerRow->addChild(input);

  answerCheck = namedStoreImage("check");
  answerCheck->setWidth(rowH - inset);
  answerCheck->setHeight(rowH - inset);
  onTap(*answerCheck, [this] {
    if (!isDisposed()) onCheck();
  });
  answerRow->addChild(answerCheck);
  contentContainer()->addChild(answerRow);

  eng::TextFormat m;
  m.font = "JF Font";
  m.size = H / 16;
  m.color = 0x00FF00;
  m.hAlign = eng::HAlign::Center;
  m.wordWrap = true;
  modelAnswer = eng::Text::make(rowW, 2 * rowH, "", m);
  modelAnswer->setName("modelAnswer");
  modelAnswer->setPosition(passage->x(), top + 1.1f * rowH);
  modelAnswer->setVisible(false);
  contentContainer()->addChild(modelAnswer);
}

void Comprehension::buildOptionsRow() {
  const float side = H / 8;
  optionsRow = ui::LayoutGroup::horizontal(W / 20);
  optionsRow->setName("options");
  optionsRow->setBoxSize(0.9f * W, side);
  optionsRow->setPadding(0, W / 20, 0, W / 20);
  optionsRow->setHorizontalAlign(ui::HAlign::Left);
  optionsRow->setPosition(0, questionRow->y() + 1.2f * questionRow->layoutHeight());
  std::vector<Option> ops;
  int position = 1;
  // Positions are numbered in document order before the shuffle, so the right option can still be
  // told afterwards. Options A, B, C shown as C, A, B carry 3, 1, 2, and A is right.
  for (auto op : points[index].children("op")) ops.push_back({textOf(op), position++});
  options = drawShuffle(ops);
  for (const auto& op : options) {
    std::shared_ptr<eng::Node> node;
    if (isPictureFile(op.text)) {
      auto pic = ui::ImageLoader::make();
      pic->setBoxSize(3 * side, side);
      pic->setSource(mediaPicturePath(op.text));
      node = pic;
    } else {
      node = std::make_shared<OpText>("cardBG", op.text, 3 * side, side);
    }
    node->setName("op" + std::to_string(op.position));
    // The handler keeps its own copy of right, as op is a loop variable and options is replaced at
    // the next point.
    onOptionTouch(node, [this, right = op.position == 1](eng::TouchEvent& e, eng::Node& n) {
      // Only the start of a touch counts, so moving or lifting the finger does not judge the
      // option again.
      if (e.getTouch(&n, eng::TouchPhase::Began)) feedback(right);
    });
    optionsRow->addChild(node);
  }
  contentContainer()->addChild(optionsRow);
}

// The answer is read from the slide, not from the current point, so it is the same text at every
// question. Another tap just sets it again.
void Comprehension::onCheck() {
  modelAnswer->setText("Model Answer : \n" + childText(xml(), "answer"));
  modelAnswer->setVisible(true);
}

}  // namespace quorvel
