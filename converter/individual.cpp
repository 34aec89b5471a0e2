#include "converter/individual.h"

namespace converter {

// The individual records and their families are written by the GEDCOM
// record writer, which is still to come; a GEDCOM run for now carries the
// header and the trailer only.
void WriteIndividual(ConverterState&) {}

}  // namespace converter
