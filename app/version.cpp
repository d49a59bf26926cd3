namespace quorvel { const char* kVersion = "0.1"; }
