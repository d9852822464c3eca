/*
 * Finds the passwords in a launcher input and puts one byte in the place of each, so that a report
 * can show the input and the game command without them. The work runs from mask_run: it gathers
 * the run's texts, has placeholder_for pick a byte that none of them holds, and passes the input
 * to mask_input, which cuts at the spans secret_spans reports. The masked input and a masked copy
 * of the stored login then go through the launcher's own rewrite, so the command shown is built,
 * not patched. No function here changes the explanation it is given.
 */
#include "explain/masking.h"

#include "common/text.h"
#include "game/identity.h"
#include "game/option_table.h"

namespace korvel::explain {

// Splits the input at each '+' and keeps one state between fields: whether a password was the last
// known option. In "+password a+b" the fields are an empty one, "password a" and "b", which gives
// {10, 11, false} for the a and {12, 13, true} for the b.
std::vector<SecretSpan> secret_spans(const std::string& input) {
    std::vector<SecretSpan> spans;
    bool in_password = false;
    // The bound is <= so that a '+' at the very end still yields its empty last field; end + 1
    // then passes the size and ends the loop.
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('+', start);
        if (end == std::string::npos) end = input.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && is_trimmed_space(input[first])) ++first;
        while (last > first && is_trimmed_space(input[last - 1])) --last;
        if (first < last) {
            // The slot the field fills, by the rewrite's own rule.
            const FieldSlot named = slot_for_field(input.c_str() + first, last - first);
            if (named.slot == kSlotPassword || named.slot == kSlotPlayerPassword) {
                // The value starts after the option's name, so the name stays readable and only
                // what follows the blanks is hidden.
                std::size_t value = first + named.name_length;
                while (value < last && is_trimmed_space(input[value])) ++value;
                if (value < last) spans.push_back(SecretSpan{value, last, false});
                // Set even when the value is empty: in "+password +abc" the abc is still taken as
                // a part of the password.
                in_password = true;
            } else if (named.slot != kNoSlot) {
                in_password = false;
            } else if (in_password) {
                // The field fills no slot, so it is hidden whole, its first word included.
                spans.push_back(SecretSpan{first, last, true});
            }
        }
        start = end + 1;
    }
    return spans;
}

// Copies the input in one pass, and relies on the spans being in order and not overlapping: copied
// never passes the next span's first.
MaskedInput mask_input(const std::string& input, char placeholder) {
    MaskedInput masked;
    std::size_t copied = 0;
    for (const SecretSpan& span : secret_spans(input)) {
        masked.text.append(input, copied, span.first - copied);
        masked.text += placeholder;
        copied = span.last;
        masked.hidden = true;
        if (span.part) ++masked.split_parts;
    }
    // The tail after the last secret, or the whole input when there is none; copied may equal the
    // size, which appends nothing.
    masked.text.append(input, copied, std::string::npos);
    return masked;
}

char placeholder_for(const std::string& texts) {
    bool taken[256] = {};
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (char c : texts) taken[static_cast<unsigned char>(c)] = true;
    // Control bytes only: each stays one character of its own when the system's text is read
    // whole through a code page, as none is a second byte of a double-byte character.
    for (int byte = 1; byte < 0x20; ++byte) {
        const char c = static_cast<char>(byte);
        // A trimmed byte would vanish from the masked field, leaving its value empty.
        if (!taken[byte] && !is_trimmed_space(c)) return c;
    }
    return 0;
}

// Without an input the result stays empty. Otherwise the input is masked first, and the command
// follows only if the run had a command, a login and a launcher folder to rebuild it from.
MaskedRun mask_run(const Explanation& explanation) {
    MaskedRun masked;
    if (!explanation.input) return masked;
    // The separate texts are simply run together: only which bytes occur matters, not where one
    // text ends.
    std::string texts = *explanation.input + kGameExecutable + "1";
    if (explanation.launcher_folder) texts += *explanation.launcher_folder;
    if (explanation.login) texts += std::string(explanation.login->user_name) + explanation.login->user_password;
    for (const char* name : kSlotNames) texts += name;
    masked.placeholder = placeholder_for(texts);
    // With no free byte the input is still hidden, under '*', but no command is built from it,
    // since '*' may also stand elsewhere in the texts.
    masked.input = mask_input(*explanation.input, masked.placeholder != 0 ? masked.placeholder : '*');
    if (masked.placeholder == 0 || !explanation.command || !explanation.login || !explanation.launcher_folder) {
        return masked;
    }
    // A copy, so the explanation keeps the real login.
    Login login = *explanation.login;
    // An empty stored password stays empty; a placeholder there would make the rewrite see a
    // password that the run did not have.
    if (login.user_password[0] != '\0') {
        const char password[2] = {masked.placeholder, '\0'};
        copy_text(login.user_password, kSettingSize, password);
    }
    // The placeholder holds no quote: what the run left out for its quoting stays out.
    if (explanation.command->quoting.user_name_skipped) login.user_name[0] = '\0';
    if (explanation.command->quoting.user_password_skipped) login.user_password[0] = '\0';
    auto command = std::make_shared<GameCommand>();
    // The command is handed over only when the rewrite succeeds; otherwise it stays null.
    if (rewrite(masked.input.text.c_str(), login, explanation.launcher_folder->c_str(), *command)) {
        masked.command = command;
    }
    return masked;
}

}  // namespace korvel::explain
