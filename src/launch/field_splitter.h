#pragma once

#include <cstddef>
#include <cstdint>

#include "common/text.h"

namespace korvel {

// Hands out the fields of one text, in order: the text before the first separator, the
// texts between separators and the text after the last one. Fields may be empty.
class FieldSplitter {
public:
    // The longest text the splitter takes.
    static constexpr std::size_t kMaxTextLength = kPathSize - 1;

    // Copies text (at most kMaxTextLength characters are kept) and counts its fields: none
    // for an empty text, otherwise one more than the number of separators.
    FieldSplitter(const char* text, char separator);

    std::int32_t field_count() const { return field_count_; }

    // Copies the next field into field (size characters; a longer field is cut) and advances.
    // Once every field has been handed out it yields the empty text.
    void next(char* field, std::size_t size);

private:
    char text_[kPathSize];
    char separator_;
    std::int32_t next_index_ = 0;
    std::int32_t field_count_ = 0;
    std::size_t position_ = 0;  // where the next field starts in text_
};

}  // namespace korvel
