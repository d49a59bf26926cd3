#pragma once
// The lessons menu of the unit in StartPoint::unitID: an icon per lesson, the review icon and
// the board with "Let's Play" and "Let's Paint", over the menus' landscape. A unit whose media
// are not in the application folder is first asked after (downloaded, on the content server,
// or neither) behind a busy layer.
#include <memory>
#include <string>
#include <vector>

#include "app/lesson_content.h"
#include "screens/menu_screen.h"

namespace eng {
class Text;
}
namespace ui {
class ImageLoader;
}

namespace quorvel {

class DownloadManager;
class LetsBoard;

class LessonsScreen : public MenuScreen {
 public:
  // The menu has six places: at most five lesson icons besides the review icon.
  static constexpr size_t PLACES = 6;
  static constexpr const char* UNAVAILABLE_TEXT = "This unit is unavailable at this moment!";

  LessonsScreen();
  ~LessonsScreen() override;
  const char* className() const override { return "LessonsScreen"; }
  void onAddedToStage() override;

  // The ids of the lessons that get an icon, in order: all but the unit's last three (four for
  // the units that also hold a song), at most PLACES - 1.
  static std::vector<std::string> iconLessons(const XmlDoc& doc, const std::string& unitId);

  // For tests and the driver.
  const std::vector<std::shared_ptr<eng::Clip>>& lessonIcons() const { return icons_; }
  const std::shared_ptr<eng::Clip>& reviewIcon() const { return review_; }
  const std::shared_ptr<LetsBoard>& board() const { return board_; }
  const std::shared_ptr<ui::ImageLoader>& unitPicture() const { return unitPicture_; }
  const std::shared_ptr<eng::Quad>& busyLayer() const { return busyQuad_; }
  const std::shared_ptr<eng::Clip>& busyClip() const { return busyClip_; }
  const std::shared_ptr<eng::Text>& unavailableText() const { return unavailable_; }
  // The content server's answer is awaited.
  bool asking() const;

 protected:
  void onLeave() override;
  void onDispose() override;

 private:
  void buildIcons();
  void buildBoard();
  void checkAvailability();
  void onExists();
  void onAvailable();
  void onUnavailable();
  std::shared_ptr<eng::Clip> enter(const std::string& sequence, const std::string& name, size_t place);
  void choose(const std::string& lessonID);

  XmlDoc doc_;
  bool built_ = false;
  std::shared_ptr<ui::ImageLoader> unitPicture_;
  std::vector<std::shared_ptr<eng::Clip>> icons_;
  std::shared_ptr<eng::Clip> review_;
  std::shared_ptr<LetsBoard> board_;
  std::shared_ptr<eng::Quad> busyQuad_;
  std::shared_ptr<eng::Clip> busyClip_;
  std::shared_ptr<eng::Text> unavailable_;
  std::unique_ptr<DownloadManager> manager_;
};

}  // namespace quorvel
