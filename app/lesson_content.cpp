/*
 * Reads units, lessons and slides from a parsed pugixml document. LessonContent looks up its unit
 * and lesson once, in the constructor, and keeps slides and parts as lists in document order that
 * the queries index. Its nodes are only handles into the tree, so doc_ must keep the document
 * alive. A SlideValue holding an element owns a separate document instead and can outlive the
 * source.
 */
#include "app/lesson_content.h"

#include <sstream>

namespace quorvel {

std::string trimmed(const std::string& s) {
  const char* ws = " \t\r\n";
  size_t a = s.find_first_not_of(ws);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(ws);
  // b is the last character kept, hence the + 1: "  ab " has a = 2 and b = 3 and yields 2
  // characters.
  return s.substr(a, b - a + 1);
}

std::string attrOf(const pugi::xml_node& n, const char* name) {
  if (!n) return "";
  return trimmed(n.attribute(name).as_string());
}

std::string childText(const pugi::xml_node& n, const char* name) {
  if (!n) return "";
  return textOf(n.child(name));
}

namespace {
// Text and comments do not count, so a ch holding only these becomes a text value in fromSlide().
bool hasElementChildren(const pugi::xml_node& n) {
  for (auto c : n.children())
    if (c.type() == pugi::node_element) return true;
  return false;
}

// All text below an element (CDATA included), as the file's text value.
std::string allText(const pugi::xml_node& n) {
  // Joins the direct text and CDATA children and trims once at the end, so inner spaces survive:
  // "a " followed by CDATA "b" gives "a b".
  std::string out;
  for (auto c : n.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  return trimmed(out);
}
}  // namespace

std::string textOf(const pugi::xml_node& n) { return n ? allText(n) : ""; }

SlideValue SlideValue::fromSlide(const pugi::xml_node& ch) {
  SlideValue v;
  if (!ch) return v;
  if (hasElementChildren(ch)) {
    v.kind_ = Kind::Element;
    v.doc_ = std::make_shared<pugi::xml_document>();
    // The deep copy puts the ch at the top of its own document, which is why element() has no
    // parent or siblings.
    v.doc_->append_copy(ch);
    std::ostringstream os;
    // Raw format adds no indentation or line breaks that would become part of the kept text.
    ch.print(os, "", pugi::format_raw);
    v.text_ = os.str();
  } else {
    v.text_ = allText(ch);
    v.kind_ = v.text_.empty() ? Kind::Empty : Kind::Text;
  }
  return v;
}

SlideValue SlideValue::fromText(const std::string& slideText) {
  SlideValue v;
  std::string t = trimmed(slideText);
  if (t.empty()) return v;
  // Only a leading '<' makes parsing worthwhile. Text such as "<3" fails to parse, falls through
  // and stays plain text.
  if (t.front() == '<') {
    auto doc = std::make_shared<pugi::xml_document>();
    if (doc->load_string(t.c_str()) && doc->first_child().type() == pugi::node_element) {
      // Any element counts here, with or without child elements: "<ch>cat</ch>" becomes an
      // Element, whereas fromSlide() turns that same ch into the Text "cat".
      v.kind_ = Kind::Element;
      v.doc_ = doc;
      v.text_ = t;
      return v;
    }
  }
  v.kind_ = Kind::Text;
  v.text_ = t;
  return v;
}

pugi::xml_node SlideValue::element() const {
  if (kind_ != Kind::Element || !doc_) return {};
  return doc_->first_child();
}

pugi::xml_node LessonContent::findUnit(const XmlDoc& doc, const std::string& unitId) {
  if (!doc) return {};
  for (auto u : doc->document_element().children("unit"))
    if (attrOf(u, "id") == unitId) return u;
  return {};
}

std::vector<pugi::xml_node> LessonContent::lessonsOf(const XmlDoc& doc, const std::string& unitId) {
  std::vector<pugi::xml_node> out;
  // A null unit has no children in pugixml, so an unknown id gives an empty list without a test.
  for (auto l : findUnit(doc, unitId).children("lesson")) out.push_back(l);
  return out;
}

namespace {
// Goes depth first, which keeps document order, and does not enter a ch, so a ch nested in another
// is not a slide of its own.
void collectSlides(const pugi::xml_node& n, std::vector<pugi::xml_node>& out) {
  for (auto c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    if (std::string(c.name()) == "ch") out.push_back(c);
    else collectSlides(c, out);
  }
}
}  // namespace

LessonContent::LessonContent(XmlDoc doc, const std::string& unitId, const std::string& lessonId)
    : doc_(std::move(doc)) {
  unit_ = findUnit(doc_, unitId);
  for (auto l : unit_.children("lesson"))
    if (attrOf(l, "id") == lessonId) {
      lesson_ = l;
      // The first lesson with the id wins if the unit holds duplicates.
      break;
    }
  // Both lists stay empty for an unknown lesson, so slideCount() is 0 and valid() is false.
  if (!lesson_) return;
  collectSlides(lesson_, slides_);
  for (auto p : lesson_.children("part")) parts_.push_back(p);
}

// The bounds check for the queries by slide number: past the end they work on a null node and give
// "" or a null node.
pugi::xml_node LessonContent::slide(size_t n) const { return n < slides_.size() ? slides_[n] : pugi::xml_node(); }
std::string LessonContent::slideType(size_t n) const { return attrOf(slide(n), "type"); }
std::string LessonContent::slideText(size_t n) const { return SlideValue::fromSlide(slide(n)).text(); }
pugi::xml_node LessonContent::partOf(size_t n) const { return slide(n).parent(); }
std::string LessonContent::partIdOf(size_t n) const {
  auto p = partOf(n);
  // A slide can also sit outside a part, for example directly under the lesson; its part id is
  // then "".
  return p && std::string(p.name()) == "part" ? attrOf(p, "id") : "";
}

std::vector<std::string> LessonContent::partIds() const {
  std::vector<std::string> ids;
  for (auto& p : parts_) ids.push_back(attrOf(p, "id"));
  return ids;
}

size_t LessonContent::slidesInPart(size_t k) const {
  if (k >= parts_.size()) return 0;
  size_t n = 0;
  for (auto c : parts_[k].children("ch")) (void)c, n++;
  return n;
}

// With parts of 3, 2 and 4 slides, label 2 gives 3 + 2 = 5, the first slide of the third part.
// This relies on slides standing directly in parts, since slidesInPart() counts direct children. A
// label past the last part gives the total, 9.
size_t LessonContent::jumpIndex(size_t label) const {
  size_t sum = 0;
  for (size_t k = 0; k < label && k < parts_.size(); k++) sum += slidesInPart(k);
  return sum;
}

}  // namespace quorvel
