#pragma once
// zolvane-cli reset-passwords: resets the passwords of the jukebox's operator panel with
// the profile's reset value, after the confirmation that --yes answers. Pellora
// controllers have no such function: the command is refused and nothing is sent.

#include "Command.h"

namespace cli {

Command resetPasswordsCommand();

}  // namespace cli
