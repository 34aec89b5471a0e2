#pragma once
// Standard streams the program was started without.

namespace platform {

// Gives each of descriptors 0, 1 and 2 that is closed a reader of
// /dev/null, so that no file or pipe the program opens later takes its
// number and is read or written as that stream. Standard input so filled
// is at its end at once; a write to standard output or error so filled
// fails as on a closed descriptor. Called first in main.
void OpenClosedStandardStreams();

}  // namespace platform
