#include "app/slide_types.h"

#include <iterator>
#include <vector>

#include "objects/look_choose.h"
#include "objects/mcq.h"
#include "objects/mcq_new.h"
#include "objects/show_vocab.h"
#include "objects/slide_object.h"

namespace quorvel {

namespace {

constexpr SlideEvents kNone{};
constexpr SlideEvents kRight{true, false, false};
constexpr SlideEvents kAll{true, true, true};
constexpr SlideEvents kMascot{false, true, true};

using P = Placement;
using T = Teardown;

template <class S>
std::shared_ptr<SlideObject> build(const SlideValue& v) {
  return std::make_shared<S>(v);
}
template <bool hasSound, bool hasImage>
std::shared_ptr<SlideObject> buildMcqNew(const SlideValue& v) {
  return std::make_shared<MCQNEW>(v, hasSound, hasImage);
}

SlideType kTypes[] = {
    // type, builder, events, mascot hidden, placement, teardown
    {"vid", nullptr, kNone, true, P::VideoBox, T::None},
    {"swf", nullptr, kNone, false, P::OverArea, T::None},
    {"image", nullptr, kNone, true, P::OverArea, T::None},
    {"mcq", build<MCQ>, kAll, false, P::Area, T::None},
    {"mcq2", nullptr, kAll, false, P::Area, T::None},
    {"mcq3", nullptr, kAll, false, P::Area, T::None},
    {"mcq4", nullptr, kAll, false, P::Area, T::None},
    {"mcq5", nullptr, kAll, false, P::Area, T::None},
    {"readlisten", buildMcqNew<true, true>, kAll, false, P::Area, T::None},
    {"readonly", buildMcqNew<false, true>, kAll, false, P::Area, T::None},
    {"listenonly", buildMcqNew<true, false>, kAll, false, P::Area, T::None},
    {"lookchoose", build<LookChoose>, kAll, false, P::Area, T::None},
    {"match", nullptr, kRight, true, P::Area, T::None},
    {"order", nullptr, kRight, false, P::Area, T::None},
    {"orderPic", nullptr, kRight, false, P::Area, T::None},
    {"sequence", nullptr, kNone, false, P::Area, T::None},
    {"missing", nullptr, kAll, false, P::Area, T::None},
    {"missing2", nullptr, kAll, false, P::Area, T::None},
    {"listenComplete", nullptr, kAll, true, P::Area, T::None},
    {"listenwrite", nullptr, kAll, false, P::Area, T::None},
    {"fill", nullptr, kRight, true, P::Area, T::None},
    {"drag", nullptr, kRight, true, P::Area, T::None},
    {"punctuation", nullptr, kAll, false, P::Area, T::None},
    {"compAnswer", nullptr, kNone, false, P::Area, T::None},
    {"compChoose", nullptr, kRight, false, P::Area, T::None},
    {"lookAnswer", nullptr, kAll, false, P::Area, T::None},
    {"sum", nullptr, kAll, false, P::Area, T::None},
    {"completeword", nullptr, kNone, false, P::Area, T::None},
    {"rocketWord", nullptr, kAll, false, P::Area, T::None},
    {"reading", nullptr, kNone, false, P::ReadingBox, T::None},
    {"blend", nullptr, kMascot, false, P::Area, T::None},
    {"vocab", build<ShowVocab>, kNone, true, P::Area, T::None},
    {"vocab2", build<ShowVocab2>, kNone, false, P::Area, T::None},
    {"rocket", nullptr, kNone, false, P::Area, T::StopTimers},
    {"rocketNew", nullptr, kNone, false, P::Screen, T::RemovedTimersDispose},
    {"space", nullptr, kNone, false, P::Area, T::SetRemoved},
    {"spaceNew", nullptr, kNone, false, P::Screen, T::RemovedDispose},
    {"helicopter", nullptr, kNone, false, P::HelicopterBox, T::StopTimersAndSound},
    {"memory", nullptr, kNone, false, P::Area, T::None},
    {"puzzle", nullptr, kNone, false, P::Area, T::None},
    {"coloring", nullptr, kNone, false, P::OwnSize, T::None},
};

}  // namespace

SlideBuilder& originalBuilder(size_t i) {
  static std::vector<SlideBuilder> originals = [] {
    std::vector<SlideBuilder> v;
    for (const auto& t : kTypes) v.push_back(t.build);
    return v;
  }();
  return originals[i];
}

void overrideSlideBuilder(const std::string& type, SlideBuilder build) {
  for (size_t i = 0; i < std::size(kTypes); i++)
    if (type == kTypes[i].type) kTypes[i].build = build ? build : originalBuilder(i);
}

const SlideType* findSlideType(const std::string& type) {
  for (const auto& t : kTypes)
    if (type == t.type) return &t;
  return nullptr;
}

size_t slideTypeCount() { return std::size(kTypes); }

}  // namespace quorvel
