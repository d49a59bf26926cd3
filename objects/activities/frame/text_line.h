#pragma once
// A text on one line whose box fits it, as the sentences and speakers of the typed activities
// stand in their rows.
#include <memory>
#include <string>

#include "engine/text.h"

namespace quorvel {

std::shared_ptr<eng::Text> textLine(const std::string& text, float size, uint32_t colour, bool italic = true,
                                    const char* font = "Sans Font");

}  // namespace quorvel
