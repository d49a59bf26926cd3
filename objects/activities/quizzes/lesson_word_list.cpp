/*
 * Finds the current lesson's vocabulary in the content document, shuffles it, and turns each entry
 * into a question with shuffled options. makeQuestion picks the options and then calls
 * prepareOptions, where the derived quiz shows them and registers each through listenOption. A
 * touch comes back to onTap, which compares words and reports the result through feedback.
 */
#include "objects/activities/quizzes/lesson_word_list.h"

#include "app/lesson_content.h"
#include "app/start_point.h"
#include "objects/activities/frame/draw_shuffle.h"

namespace quorvel {

std::vector<LessonWordList::Entry> LessonWordList::read(const pugi::xml_node& root, const std::string& unitId,
                                                        const std::string& lessonId) {
  std::vector<Entry> out;
  for (auto unit : root.children("unit")) {
    if (attrOf(unit, "id") != unitId) continue;
    for (auto lesson : unit.children("lesson")) {
      if (attrOf(lesson, "id") != lessonId) continue;
      // The first vocabulary slide in document order, at any depth.
      auto vocab = lesson.find_node([](const pugi::xml_node& n) {
        return std::string(n.name()) == "ch" && attrOf(n, "type") == "vocab";
      });
      // A matching lesson without a vocabulary slide does not end the search: a later one with the
      // same ids can still supply the words. The first slide found ends it, even with no entries.
      if (!vocab) continue;
      for (auto voc : vocab.children("voc")) out.push_back({textOf(voc), attrOf(voc, "image"), attrOf(voc, "sound")});
      return out;
    }
  }
  return out;
}

std::vector<LessonWordList::Entry> LessonWordList::build(bool cut) {
  auto doc = StartPoint::assets ? StartPoint::assets->getXml("quorvel1") : nullptr;
  if (!doc) return {};
  auto entries = read(doc->document_element(), StartPoint::unitID, StartPoint::lessonID);
  auto list = drawShuffle(entries);
  // Cutting after the shuffle makes the 15 a random pick from a longer lesson, not its first 15.
  if (cut && list.size() > kCut) list.resize(kCut);
  return list;
}

void WordQuiz::makeQuestion() {
  // The previous question goes with everything it showed.
  contentContainer()->removeChildren(true);
  optionGroup.reset();
  // This refers into list, so list must be non-empty and index within it.
  const Entry& t = target();
  // Distractors: entries with another word, in list order; as many as there are, up to three.
  std::vector<Entry> pool;
  // Comparing words rather than positions also keeps out a repeated entry of the target, which
  // would otherwise be a second right option.
  for (const auto& e : list)
    if (e.word != t.word) pool.push_back(e);
  std::vector<Entry> opts{t};
  for (auto& d : drawShuffle(pool, 3)) opts.push_back(std::move(d));
  // The target was put in first, so this second shuffle is what hides its place. A lesson of three
  // different words gives two distractors and thus three options.
  options = drawShuffle(opts);
  prepareOptions();
}

void WordQuiz::listenOption(const std::shared_ptr<eng::Node>& node, const std::string& word) {
  node->setName(word);
  onOptionTouch(node, [this, word](eng::TouchEvent& e, eng::Node& n) { onTap(e, n, word); });
}

void WordQuiz::onTap(eng::TouchEvent& e, eng::Node& option, const std::string& word) {
  const eng::Touch* t = glowWhileTouched(e, option);
  if (!t || t->phase != eng::TouchPhase::Began) return;
  const bool right = word == target().word;
  feedback(right);
  // onRightPick runs after feedback because an override may need the sound that feedback started;
  // a slide disposed meanwhile is left alone.
  if (right && !isDisposed()) onRightPick();
}

}  // namespace quorvel
