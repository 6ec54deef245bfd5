// A combo box's choice as a client selects it through the bridge: an index the list does
// not have is no child, selected or not, and choosing it changes nothing (the combo box
// itself would clear its choice for one).
#include "controls/Controls.h"
#include "host/atk/internal/Accessible.h"
#include "host/atk/internal/Registry.h"
#include "user/winuser.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace host::atk;

// Checks through ATK's selection interface that a drop-down list of three strings ignores an index
// it does not have. The fixture registers the control classes, sets a root application and builds
// the windows in that order, then takes the combo box's first accessible child as the list. Tests
// select through ATK but read the outcome with chosen(), which asks the control itself by message.
class ComboSelection : public ::testing::Test {
protected:
    ComboSelection()
    {
        RegisterControlClasses();
        SetRoot(NewApplication("Prismrow"));
        parent = CreateWindowEx(
            0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        combo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10,
            150, 100, parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
        for (const char* name : { "BLACK", "BLUE", "GREEN" })
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        list = atk_object_ref_accessible_child(ObjectOf(combo), 0);
    }
    ~ComboSelection() override
    {
        // The constructor's ref call returned a reference of its own, so it is dropped here,
        // before the window goes.
        g_object_unref(list);
        DestroyWindow(parent);
        ForgetAll();
    }

    int chosen() const { return int(SendMessage(combo, CB_GETCURSEL, 0, 0)); }

    HWND parent = nullptr;
    HWND combo = nullptr;
    AtkObject* list = nullptr;
};

// The items are 0 to 2, so 3 is the first index past the end. -1 equals CB_ERR, which chosen()
// gives when nothing is chosen: comparing index and choice alone would report it selected.
constexpr int k_not_items[] = { -1, 3, INT_MAX, INT_MIN };

TEST_F(ComboSelection, WithNoChoiceNoIndexIsSelected)
{
    ASSERT_EQ(chosen(), CB_ERR);
    for (int index : k_not_items)
        EXPECT_FALSE(atk_selection_is_child_selected(ATK_SELECTION(list), index)) << index;
    EXPECT_EQ(atk_selection_get_selection_count(ATK_SELECTION(list)), 0);
}

TEST_F(ComboSelection, AnIndexItDoesNotHaveKeepsTheChoice)
{
    // Index 2 is neither "none" nor the first item, so a cleared or reset choice would show.
    ASSERT_TRUE(atk_selection_add_selection(ATK_SELECTION(list), 2));
    ASSERT_EQ(chosen(), 2);
    for (AtkObject* object : { list, ObjectOf(combo) })
        for (int index : k_not_items) {
            EXPECT_FALSE(atk_selection_add_selection(ATK_SELECTION(object), index)) << index;
            EXPECT_EQ(chosen(), 2) << index;
            EXPECT_FALSE(atk_selection_is_child_selected(ATK_SELECTION(object), index)) << index;
        }
    EXPECT_TRUE(atk_selection_is_child_selected(ATK_SELECTION(list), 2));
}

}
