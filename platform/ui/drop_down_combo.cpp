/*
 * A failing drop-down handler is shown, and the list still opens.
 */
#include "platform/ui/drop_down_combo.h"

#include "platform/ui/handler_guard.h"

void DropDownCombo::showPopup()
{
    if (onDropDown_)
        guarded(onDropDown_);
    QComboBox::showPopup();
}
