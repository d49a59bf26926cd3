#pragma once
// Feedback captions that several activities show alike.

namespace quorvel {

// Over the right answer after a wrong one.
inline constexpr const char* TRY_AGAIN = "TRY AGAIN";
// Heads the right answer shown after a wrong typed one.
inline constexpr const char* CORRECT_ANSWER = "Correct Answer : \n";

}  // namespace quorvel
