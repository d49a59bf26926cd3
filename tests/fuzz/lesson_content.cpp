// Fuzz target: the lesson content file as its readers read it. Every unit and lesson the file
// names is queried the way the player and the menus query it; every slide is handed over (its
// type and slide text, turned back into a value) and must arrive as it left; the readers of the
// whole file (lesson word list, unit word pool) read every unit and lesson.
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "app/lesson_content.h"
#include "app/start_point.h"
#include "objects/activities/quizzes/lesson_word_list.h"
#include "objects/games/frame/unit_word_pool.h"
#include "tests/fuzz/fuzz_check.h"

using namespace quorvel;

namespace {

// An element as its readers see it: names, attributes and texts, where neighbouring texts are
// one text and a text of white space alone between elements is no content (XML cannot carry
// every text through as it was parsed: a skipped declaration splits one, a "&#x0;" cuts a value
// short and may leave it blank).
void canonical(const pugi::xml_node& n, std::string& out) {
  out += '<';
  out += n.name();
  for (auto a : n.attributes()) out += std::string(" ") + a.name() + "=" + a.value() + '\x01';
  out += '>';
  std::string text;
  auto flush = [&] {
    if (!trimmed(text).empty()) out += "T:" + text + '\x01';
    text.clear();
  };
  for (auto c : n.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      text += c.value();
    } else if (c.type() == pugi::node_element) {
      flush();
      canonical(c, out);
    }
  }
  flush();
  out += "</>";
}
std::string markup(const pugi::xml_node& n) {
  std::string out;
  canonical(n, out);
  return out;
}

void handOver(const LessonContent& lc, size_t n) {
  const pugi::xml_node ch = lc.slide(n);
  FUZZ_CHECK(ch && std::string(ch.name()) == "ch", "slide %zu is no ch", n);
  (void)lc.slideType(n);
  (void)lc.partIdOf(n);
  const std::string text = lc.slideText(n);
  SlideValue sent = SlideValue::fromSlide(ch);
  SlideValue got = SlideValue::fromText(text);
  FUZZ_CHECK(sent.text() == text, "slide %zu: the slide text is not the value's text", n);
  switch (sent.kind()) {
    case SlideValue::Kind::Empty:
      FUZZ_CHECK(got.kind() == SlideValue::Kind::Empty, "slide %zu: an empty slide arrives with content", n);
      break;
    case SlideValue::Kind::Element:
      // An element equal to the ch, alone.
      FUZZ_CHECK(got.kind() == SlideValue::Kind::Element, "slide %zu: markup arrives as text", n);
      FUZZ_CHECK(!got.element().parent().parent() && !got.element().next_sibling() && !got.element().previous_sibling(),
                 "slide %zu: the element has company", n);
      FUZZ_CHECK(markup(got.element()) == markup(sent.element()), "slide %zu: the element changed on the way", n);
      break;
    case SlideValue::Kind::Text:
      // A text that reads as markup is taken for markup on arrival (the player keeps only the
      // text); any other text arrives as it left.
      if (text.front() != '<') FUZZ_CHECK(got.kind() == SlideValue::Kind::Text && got.text() == text, "slide %zu: the text changed", n);
      break;
  }
  (void)got.attr("type");
}

void readLesson(const XmlDoc& doc, const std::string& unitId, const std::string& lessonId) {
  LessonContent lc(doc, unitId, lessonId);
  if (!lc.valid()) return;
  const size_t slides = lc.slideCount();
  for (size_t n = 0; n < slides; n++) handOver(lc, n);
  FUZZ_CHECK(!lc.slide(slides), "a slide past the end");
  const auto ids = lc.partIds();
  FUZZ_CHECK(ids.size() == lc.parts().size(), "part ids");
  size_t inParts = 0;
  for (size_t k = 0; k <= lc.parts().size(); k++) {
    FUZZ_CHECK(lc.jumpIndex(k) == inParts, "label %zu jumps to %zu, not %zu", k, lc.jumpIndex(k), inParts);
    inParts += lc.slidesInPart(k);
  }
  FUZZ_CHECK(inParts <= slides, "%zu slides in parts of %zu", inParts, slides);
  (void)LessonWordList::read(doc->document_element(), unitId, lessonId);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto doc = std::make_shared<pugi::xml_document>();
  // As the asset store reads a document.
  if (!doc->load_buffer(data, size)) return 0;
  XmlDoc file = doc;
  const pugi::xml_node root = file->document_element();
  size_t units = 0;
  for (auto unit : root.children("unit")) {
    if (++units > 16) break;
    const std::string unitId = attrOf(unit, "id");
    FUZZ_CHECK(LessonContent::findUnit(file, unitId), "unit %s not found", unitId.c_str());
    size_t lessons = 0;
    for (auto lesson : LessonContent::lessonsOf(file, unitId)) {
      if (++lessons > 16) break;
      readLesson(file, unitId, attrOf(lesson, "id"));
    }
    (void)UnitWordPool::read(root, UnitWordPool::unitsOf(unitId));
  }
  (void)UnitWordPool::read(root, StartPoint::REV1UNITS);
  (void)UnitWordPool::read(root, StartPoint::REV2UNITS);
  return 0;
}
