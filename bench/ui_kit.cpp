// Costs of the control kit without drawing: laying out a large flow of pieces, scrolling a
// long list (rows reused), and a frame of a screen full of controls that changes nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/embedded_fonts.h"
#include "engine/engine.h"
#include "engine/stage.h"
#include "ui/label.h"
#include "ui/layout_group.h"
#include "ui/list.h"
#include "ui/text_input.h"

namespace {

eng::Engine::Options logicOnly() {
  eng::Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 1;
  return o;
}

void fonts() {
  static const bool ok = quorvel::registerEmbeddedFonts();
  (void)ok;
}

// A passage of 300 words in wrapping rows, laid out from scratch.
void FlowLayout300(benchmark::State& state) {
  fonts();
  eng::Engine e(logicOnly());
  auto flow = ui::LayoutGroup::flow(8, 4);
  flow->setBoxSize(1000, 0);
  e.stage().addChild(flow);
  for (int i = 0; i < 300; i++) flow->addChild(eng::Quad::make(float(40 + (i * 37) % 90), 30));
  for (auto _ : state) {
    flow->layout();
    benchmark::DoNotOptimize(flow->layoutHeight());
  }
}
BENCHMARK(FlowLayout300);

// One scroll step of a 2000-word list (labels change only for rows coming into view).
void ListScrollStep(benchmark::State& state) {
  fonts();
  eng::Engine e(logicOnly());
  auto list = ui::List::make();
  list->setBoxSize(500, 700);
  e.stage().addChild(list);
  std::vector<ui::ListItem> items;
  for (int i = 0; i < 2000; i++) items.push_back({"word " + std::to_string(i), "meaning " + std::to_string(i), i});
  list->setItems(items);
  float p = 0;
  for (auto _ : state) {
    p += 17;
    if (p > list->maxScrollPosition()) p = 0;
    list->setScrollPosition(p);
  }
}
BENCHMARK(ListScrollStep);

// A frame of a built screen: 20 rows of a label, an input and a group, nothing changing.
void IdleFrame(benchmark::State& state) {
  fonts();
  eng::Engine e(logicOnly());
  auto column = ui::LayoutGroup::vertical(6);
  e.stage().addChild(column);
  for (int i = 0; i < 20; i++) {
    auto row = ui::LayoutGroup::horizontal(10);
    row->addChild(ui::Label::make("label " + std::to_string(i)));
    auto in = ui::TextInput::make();
    in->setBoxSize(200, 40);
    row->addChild(in);
    column->addChild(row);
  }
  e.advance(1.0 / 24);
  for (auto _ : state) e.advance(1.0 / 24);
}
BENCHMARK(IdleFrame);

}  // namespace

BENCHMARK_MAIN();
