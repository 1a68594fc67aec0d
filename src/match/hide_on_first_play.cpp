/*
 * Deactivates its node on enable while a stored flag holds.
 */
#include "match/hide_on_first_play.h"

#include "engine/node.h"
#include "platform/preferences.h"

namespace glim {

void HideOnFirstPlay::OnEnable() {
    // Null preferences hide it too.
    if (preferences_ == nullptr || preferences_->GetBool(kFirstWinKey, true)) {
        node()->SetActive(false);
    }
}

}  // namespace glim
