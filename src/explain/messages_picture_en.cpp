// korvel-explain's words for the watched steps' patches on its page of the points (--picture),
// in English.
#include "explain/messages.h"

namespace korvel::explain {

namespace {

const tools::Message kMessages[] = {
    {"picture.patch_recorded", "Recorded (SEQ{0}_SIG)"},
    {"picture.patch_now", "There now"},
};

}  // namespace

const tools::Catalog kPictureEnglish = tools::catalog_of(kMessages);

}  // namespace korvel::explain
