/*
 * Hides the listed pages before showing the chosen one, which may itself be listed.
 */
#include "ui/MainButtons.h"

void MainButtons::SelectMenuItem(engine::GameObject* selected) {
    for (const engine::Ref<engine::GameObject>& page : menuObjects) {
        if (page) page->SetActive(false);
    }
    if (selected) selected->SetActive(true);
}
