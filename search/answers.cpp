/*
 * Turns an answer into the text a typed field would keep, by passing its bytes through the key
 * decoder.
 */
#include "search/answers.h"

#include <cstdint>
#include <vector>

#include "platform/keys.h"

namespace search {

std::string AsTyped(std::string_view answer, std::size_t capacity) {
  platform::ByteKeyDecoder decoder;
  std::vector<int> keys;
  for (char byte : answer) decoder.Feed(static_cast<std::uint8_t>(byte), keys);
  decoder.Flush(keys);
  std::string text;
  for (int key : keys) {
    // The keys a typed line takes as characters.
    bool character = key >= 32 && key <= 255;
    // Characters beyond the capacity are dropped; a shorter answer is not padded.
    if (character && text.size() < capacity) text += static_cast<char>(key);
  }
  return text;
}

}  // namespace search
