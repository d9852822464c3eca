// Hiding the passwords in what korvel-explain prints: where the secrets of a launcher input
// stand, by the rewrite's own slot rule, and the input and game command with each secret
// standing as one placeholder byte.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "explain/explanation.h"
#include "launch/game_command.h"

namespace korvel::explain {

// How the secrets of a report are hidden: each stands as this text, whatever its length.
constexpr const char* kSecretMask = "***";

// Where a secret of a launcher input stands: each value of +password and +playerPassword
// (trimmed, not empty), and each field after one up to the next field that fills a slot (a
// part of that password, trimmed), in order.
struct SecretSpan {
    std::size_t first = 0;
    std::size_t last = 0;  // one past the end
    bool part = false;     // a field of its own after a password value
};
std::vector<SecretSpan> secret_spans(const std::string& input);

// The launcher input with its secrets hidden. A secret is the value of +password or
// +playerPassword, and every field that follows one up to the next field korvel knows by
// name: a '+' inside a password splits it, and the parts after the '+' are the password's
// too. Each secret is replaced by the one byte placeholder, so that the launcher's rewrite of
// the masked text fills the same slots and builds the same texts, each secret standing as
// the placeholder, and is never longer than the input.
struct MaskedInput {
    std::string text;
    bool hidden = false;           // some secret was replaced
    std::size_t split_parts = 0;   // fields after a password value that are its parts
};
MaskedInput mask_input(const std::string& input, char placeholder);

// A control byte (0x01 to 0x1F) that stands in none of the texts and is no blank or line end,
// for mask_input; 0 when every candidate byte is taken.
char placeholder_for(const std::string& texts);

// A run's texts with its secrets hidden: the placeholder chosen (a byte found in no text the
// rewrite puts together; 0 when there is none), the masked input, and the command the
// launcher's rewrite builds from the masked input and the masked stored password (null when
// the secrets cannot be hidden so, or the run built none).
struct MaskedRun {
    char placeholder = 0;
    MaskedInput input;
    std::shared_ptr<const GameCommand> command;
};
MaskedRun mask_run(const Explanation& explanation);

}  // namespace korvel::explain
