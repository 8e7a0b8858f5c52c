#pragma once
// The description of an event, counter or trace code: the language module describes the
// code at position i of the controller's list of known codes with one string of a
// consecutive range; every other code has one common text.

namespace functions {

// The string id that describes `code`.
unsigned eventDescriptionId(unsigned code);

}  // namespace functions
