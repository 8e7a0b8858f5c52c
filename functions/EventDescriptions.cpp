/*
 * Maps an event code to the string id of its description by the code's position in a fixed table:
 * position i gives kIdsEventDescriptionFirst + i, and a code not in the table gives
 * kIdsNoDescription.
 */
#include "EventDescriptions.h"

#include <array>

#include "resources/ids/EventIds.h"

namespace functions {
namespace {

// The controller's known codes in the order of their descriptions; the order is not
// sorted, and the first match wins.
constexpr std::array<unsigned short, 195> kDescribedCodes = {
    0,    101,  102,  103,  201,  202,  203,  204,  211,  212,  213,  214,  221,  222,  223,  224,  241,  242,
    243,  244,  251,  252,  253,  254,  261,  262,  263,  264,  271,  272,  273,  274,  281,  282,  283,  284,
    291,  292,  293,  294,  301,  302,  303,  304,  305,  306,  307,  308,  401,  402,  403,  404,  405,  406,
    501,  502,  503,  504,  505,  506,  507,  508,  509,  510,  511,  512,  513,  514,  515,  516,  517,  518,
    519,  520,  521,  522,  523,  524,  525,  526,  527,  528,  529,  530,  531,  532,  533,  534,  601,  602,
    603,  604,  605,  606,  607,  608,  609,  610,  611,  612,  613,  614,  615,  616,  617,  618,  619,  1001,
    1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 2001, 2002, 2003, 2004, 2005, 2006, 3001, 3002, 3003,
    3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012, 3013, 3014, 9101, 9102, 9103, 9104, 9110, 9201, 9202,
    9203, 9210, 2,    1,    9204, 9211, 9120, 9220, 535,  8101, 8102, 8103, 205,  215,  225,  245,  255,  536,
    8110, 275,  285,  206,  207,  208,  209,  210,  226,  227,  228,  229,  230,  231,  232,  233,  234,  246,
    247,  248,  249,  250,  265,  266,  267,  268,  269,  270,  286,  287,  288,  289,  290,
};

}  // namespace

unsigned eventDescriptionId(unsigned code) {
    // A linear search, since the table is not sorted. Code 2 sits at position 146 and gets
    // kIdsEventDescriptionFirst + 146, while a code such as 7 is not found and falls through to
    // the common text.
    for (std::size_t i = 0; i < kDescribedCodes.size(); ++i) {
        // The description strings must be consecutive in table order for this sum to land on the
        // right one.
        if (kDescribedCodes[i] == code) return ids::kIdsEventDescriptionFirst + static_cast<unsigned>(i);
    }
    return ids::kIdsNoDescription;
}

}  // namespace functions
