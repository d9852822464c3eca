#include "launch/field_splitter.h"

#include <cstring>

namespace korvel {

FieldSplitter::FieldSplitter(const char* text, char separator) : separator_(separator) {
    std::size_t length = 0;
    while (length < kMaxTextLength && text[length] != '\0') {
        text_[length] = text[length];
        ++length;
    }
    text_[length] = '\0';
    if (length == 0) return;
    field_count_ = 1;
    for (std::size_t i = 0; i < length; ++i) {
        if (text_[i] == separator_) ++field_count_;
    }
}

void FieldSplitter::next(char* field, std::size_t size) {
    field[0] = '\0';
    if (next_index_ >= field_count_) return;
    const char* start = text_ + position_;
    const char* end = start;
    while (*end != '\0' && *end != separator_) ++end;
    std::size_t length = static_cast<std::size_t>(end - start);
    if (length >= size) length = size - 1;
    std::memcpy(field, start, length);
    field[length] = '\0';
    position_ = static_cast<std::size_t>(end - text_) + (*end == separator_ ? 1 : 0);
    ++next_index_;
}

}  // namespace korvel
