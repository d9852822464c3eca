// korvel-explain's words for the watched steps' patches on its page of the points (--picture),
// in Japanese.
#include "explain/messages.h"

namespace korvel::explain {

namespace {

const tools::Message kMessages[] = {
    {"picture.patch_recorded", "記録した目印（SEQ{0}_SIG）"},
    {"picture.patch_now", "いまの画面"},
};

}  // namespace

const tools::Catalog kPictureJapanese = tools::catalog_of(kMessages);

}  // namespace korvel::explain
