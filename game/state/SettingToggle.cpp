/*
 * Flips a setting through its function pointers, then reads isOn again, so the caption follows
 * what it reports.
 */
#include "game/state/SettingToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SettingToggle::Flip() {
    setOn(!isOn());
    Refresh();
}

void SettingToggle::Refresh() {
    const bool on = isOn();
    if (engine::ui::Text* t = label.get()) t->SetText(name + (on ? " ON" : " OFF"));
    if (engine::ui::Image* i = background.get()) i->color = on ? onColour : offColour;
}
