#pragma once
namespace ui {
class Navigator;
}
namespace quorvel {
// Registers the seven screens with the navigator, in the order of the screen table.
void registerScreens(ui::Navigator& nav);
}  // namespace quorvel
