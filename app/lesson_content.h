#pragma once
// The lesson content file: units, lessons, parts and slides, read by the rules every reader
// relies on (values are text, an absent value reads as "", surrounding white space is not part
// of a value, ids and types compare exactly).
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace quorvel {

using XmlDoc = std::shared_ptr<const pugi::xml_document>;

std::string trimmed(const std::string& s);
// Attribute value ("" when absent), trimmed.
std::string attrOf(const pugi::xml_node& n, const char* name);
// Text of the first child element of that name ("" when absent), trimmed.
std::string childText(const pugi::xml_node& n, const char* name);
// Whole text content of an element, trimmed.
std::string textOf(const pugi::xml_node& n);

// What a slide object receives: an element equal to the `ch` (when it has child elements),
// a bare text value (text only), or the empty text.
class SlideValue {
 public:
  enum class Kind { Element, Text, Empty };
  SlideValue() = default;
  static SlideValue fromSlide(const pugi::xml_node& ch);
  // Parses a slide text back into a value (how the player turns a kept text into XML).
  static SlideValue fromText(const std::string& slideText);
  Kind kind() const { return kind_; }
  // The element (a null node unless Kind::Element); it has no parent or siblings.
  pugi::xml_node element() const;
  // The text form: the markup of the element, the bare text, or "".
  const std::string& text() const { return text_; }
  std::string attr(const char* name) const { return attrOf(element(), name); }

 private:
  Kind kind_ = Kind::Empty;
  std::string text_;
  std::shared_ptr<pugi::xml_document> doc_;
};

// The queries of one lesson. Ids that the file does not hold give empty results.
class LessonContent {
 public:
  LessonContent(XmlDoc doc, const std::string& unitId, const std::string& lessonId);
  bool valid() const { return bool(lesson_); }
  pugi::xml_node unit() const { return unit_; }
  pugi::xml_node lesson() const { return lesson_; }
  size_t slideCount() const { return slides_.size(); }
  pugi::xml_node slide(size_t n) const;
  std::string slideType(size_t n) const;
  std::string slideText(size_t n) const;
  // The parent part of slide n and its id.
  pugi::xml_node partOf(size_t n) const;
  std::string partIdOf(size_t n) const;
  // The part children of the lesson, in document order.
  const std::vector<pugi::xml_node>& parts() const { return parts_; }
  std::vector<std::string> partIds() const;
  size_t slidesInPart(size_t k) const;
  // The slide index that side-bar label i jumps to.
  size_t jumpIndex(size_t label) const;

  // The lesson elements of a unit, in document order.
  static std::vector<pugi::xml_node> lessonsOf(const XmlDoc& doc, const std::string& unitId);
  static pugi::xml_node findUnit(const XmlDoc& doc, const std::string& unitId);

 private:
  XmlDoc doc_;
  pugi::xml_node unit_, lesson_;
  std::vector<pugi::xml_node> slides_;
  std::vector<pugi::xml_node> parts_;
};

}  // namespace quorvel
