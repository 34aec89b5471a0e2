/*
 * Two tables carry the whole mapping: one gives the pictures of codes 0-31, the other the
 * characters of codes 128-255, and the latter is also searched backwards to turn Unicode into
 * bytes. CP437 text becomes UTF-8 one byte at a time through AppendUtf8. The way back takes the
 * sequence length from the lead byte, decodes the code point and looks it up. Both text directions
 * copy bytes below 128 unchanged, so pictures for control codes come only from Cp437ToUnicode.
 */
#include "platform/cp437.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<char32_t, 32> kLowSymbols = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Entry i belongs to byte 128 + i, so 0x00FC at index 1 is byte 129. UnicodeToCp437 takes the
// first match, so the order must stay and a value entered twice would no longer convert back to
// its later byte.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLowSymbols[code];
  // Tested before the next line, which would return 127 itself, a control character without a
  // picture.
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHighHalf[code - 128];
}

int UnicodeToCp437(char32_t ch) {
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == ch) return static_cast<int>(128 + i);
  }
  return -1;
}

// The thresholds are the first code points that need two, three and four bytes. 0x2302 takes the
// three-byte branch and gives E2 8C 82. The value is not checked, so callers must pass a real code
// point.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto code = static_cast<std::uint8_t>(c);
    if (code < 128) {
      out += c;
    } else {
      AppendUtf8(out, kHighHalf[code - 128]);
    }
  }
  return out;
}

std::size_t Utf8LengthOf(std::uint8_t lead) {
  // C0 and C1 are left out because they could only start overlong forms, and F5 upwards would pass
  // 0x10FFFF. ASCII also gives 0, so callers handle it first.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

long DecodeUtf8(std::string_view seq) {
  auto b = [&](std::size_t i) { return static_cast<unsigned long>(static_cast<std::uint8_t>(seq[i])); };
  unsigned long cp = 0;
  switch (seq.size()) {
    case 2:
      cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
      return cp >= 0x80 ? static_cast<long>(cp) : -1;
    case 3:
      cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
      // E0 80 80 decodes to 0, which needs no three bytes, and ED A0 80 to the surrogate 0xD800;
      // both are refused.
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
      return static_cast<long>(cp);
    case 4:
      cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
      return (cp >= 0x10000 && cp <= 0x10FFFF) ? static_cast<long>(cp) : -1;
    default:
      return -1;
  }
}

// codePoint has a meaning only when the result is not 0: a refused text may leave it untouched or
// set it to -1.
std::size_t Utf8CharacterAt(std::string_view text, long& codePoint) {
  if (text.empty()) return 0;
  auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = Utf8LengthOf(lead);
  if (length == 0 || length > text.size()) return 0;
  // DecodeUtf8 masks off the top two bits of these bytes, so their 10xxxxxx form has to be checked
  // before it runs.
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) return 0;
  }
  codePoint = DecodeUtf8(text.substr(0, length));
  return codePoint < 0 ? 0 : length;
}

namespace {

// Converts until a character that CP437 lacks, or a byte that starts no
// UTF-8 sequence; each such becomes replacement when that is not 0.
bool ConvertUtf8ToCp437(std::string_view text, std::string& cp437, char replacement) {
  // On a false return cp437 keeps what was converted before the failing character.
  cp437.clear();
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 128) {
      cp437 += text[i++];
      continue;
    }
    std::size_t length = Utf8LengthOf(lead);
    long cp = length == 0 || i + length > text.size() ? -1 : DecodeUtf8(text.substr(i, length));
    int code = cp < 0 ? -1 : UnicodeToCp437(static_cast<char32_t>(cp));
    if (code < 0) {
      if (replacement == 0) return false;
      cp437 += replacement;
      // A decoded character that CP437 lacks is skipped whole, so E2 82 AC gives one replacement.
      // Without a code point only one byte is passed and the scan resumes at the next: E2 82 at
      // the end of the text gives two.
      i += cp < 0 ? 1 : length;
      continue;
    }
    cp437 += static_cast<char>(code);
    i += length;
  }
  return true;
}

}  // namespace

bool Utf8TextToCp437(std::string_view text, std::string& cp437) { return ConvertUtf8ToCp437(text, cp437, 0); }

std::string Utf8TextToCp437Shown(std::string_view text) {
  std::string cp437;
  ConvertUtf8ToCp437(text, cp437, '?');
  return cp437;
}

}  // namespace platform
