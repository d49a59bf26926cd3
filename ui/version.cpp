namespace ui { int kUiVersion = 1; }
