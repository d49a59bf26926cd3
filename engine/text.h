#pragma once
// A text node: a string in a named font laid out in a box.
//
// The box is the node's bounds. Lines wrap at the box width when word wrap is on; "\n" always
// breaks; a tab moves on to the next tab stop and lines stand the format's line spacing
// further apart than the face's own line height (see TextFlow). The text block is aligned in the box horizontally and vertically; text larger than
// the box overflows it (nothing is clipped). With auto-size the box follows the measured text
// in one or both directions (a box whose width follows the text does not wrap).
//
// The rendered text is kept as a texture until its text or style changes. It is rasterised
// in white and tinted at draw time, so a colour change costs nothing. A text larger than a few
// stages is drawn from a picture at a smaller size, scaled up to its place.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/text_layout.h"

namespace eng {

enum class TextAutoSize { None, Width, Height, Both };

// Everything about a text but its content and box, for building texts in one expression.
struct TextFormat {
  std::string font{};  // a registered name; "" (or an unknown name): the registry's default font
  float size = 12;
  uint32_t color = 0x000000;
  bool bold = false;
  bool italic = false;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wordWrap = false;
  TextAutoSize autoSize = TextAutoSize::None;
  float tabStop = 0;      // see TextFlow: tab stops and the extra space between lines
  float lineSpacing = 0;
};

class Text : public Node {
 public:
  Text(float boxWidth, float boxHeight, std::string text = "", TextFormat format = {});
  static std::shared_ptr<Text> make(float boxWidth, float boxHeight, std::string text = "", TextFormat format = {}) {
    return std::make_shared<Text>(boxWidth, boxHeight, std::move(text), std::move(format));
  }
  const char* className() const override { return "Text"; }
  const std::string* textContent() const override { return &text_; }

  const std::string& text() const { return text_; }
  void setText(std::string t);

  const TextFormat& format() const { return fmt_; }
  void setFormat(TextFormat f);
  const std::string& font() const { return fmt_.font; }
  void setFont(std::string name);
  float size() const { return fmt_.size; }
  void setSize(float s);
  uint32_t color() const { return fmt_.color; }
  void setColor(uint32_t rgb) { fmt_.color = rgb; }
  bool bold() const { return fmt_.bold; }
  void setBold(bool b);
  bool italic() const { return fmt_.italic; }
  void setItalic(bool i);
  HAlign hAlign() const { return fmt_.hAlign; }
  void setHAlign(HAlign a);
  VAlign vAlign() const { return fmt_.vAlign; }
  void setVAlign(VAlign a) { fmt_.vAlign = a; }
  bool wordWrap() const { return fmt_.wordWrap; }
  void setWordWrap(bool w);
  TextAutoSize autoSize() const { return fmt_.autoSize; }
  void setAutoSize(TextAutoSize a);

  // The box as set (auto-sized sides read the measured text through localRect()).
  float boxWidth() const { return boxW_; }
  float boxHeight() const { return boxH_; }
  void setBoxWidth(float w);
  void setBoxHeight(float h) { boxH_ = h; }
  void setBoxSize(float w, float h) {
    setBoxWidth(w);
    setBoxHeight(h);
  }

  // Measured size of the laid-out text, in the node's units.
  float textWidth() const;
  float textHeight() const;
  size_t numLines() const;
  // Where the text block lies in the node's space (after alignment in the box).
  Rect textBounds() const;
  const TextLayout& layout() const;

  // Fonts come from the shared registry unless another one is given (tests).
  void setFontRegistry(FontRegistry* fonts);

  Rect localRect() const override;
  void render(Renderer& r, const RenderState& state) override;

  // The cached texture (null until drawn, or when there is nothing to draw).
  const TexturePtr& cachedTexture() const { return tex_; }

 protected:
  void onDispose() override;

 private:
  void invalidate();
  TextStyle style() const;
  TextFlow flow() const;
  bool widthFollowsText() const {
    return fmt_.autoSize == TextAutoSize::Width || fmt_.autoSize == TextAutoSize::Both;
  }
  bool heightFollowsText() const {
    return fmt_.autoSize == TextAutoSize::Height || fmt_.autoSize == TextAutoSize::Both;
  }

  std::string text_;
  TextFormat fmt_;
  float boxW_, boxH_;
  FontRegistry* fonts_ = nullptr;

  mutable TextLayout layout_;
  mutable bool layoutValid_ = false;
  TexturePtr tex_;
  float texX_ = 0, texY_ = 0;  // image offset from the layout origin, picture pixels
  float texScale_ = 1;         // text units per picture pixel
  uint64_t texGeneration_ = 0;
  bool texValid_ = false;
};

using TextPtr = std::shared_ptr<Text>;

}  // namespace eng
