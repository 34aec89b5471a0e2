/*
 * Gathers notes in one process-wide string, which KeepEndNote appends to and TakeEndNotes empties
 * by swapping it out.
 */
#include "platform/end_notes.h"

namespace platform {
namespace {

std::string& Notes() {
  static std::string notes;
  return notes;
}

}  // namespace

void KeepEndNote(std::string_view note) {
  if (note.empty()) return;
  Notes() += note;
  if (note.back() != '\n') Notes() += '\n';
}

std::string TakeEndNotes() {
  std::string notes;
  notes.swap(Notes());
  return notes;
}

}  // namespace platform
