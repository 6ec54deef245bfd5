// The menu functions of Win32 over a table of checked HMENU handles (kind tag 8).
// Items are found by position or, MF_BYCOMMAND, by command id through the submenus, as
// Windows searches them. Bitmap and owner-drawn items are not supported and fail.
#include "user/internal/Menu.h"

#include "user/internal/Mnemonic.h"
#include "user/internal/State.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace user;

namespace {

base::HandleTable<Menu>& menus() { return state().menus; }

constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK
    | MF_MENUBREAK | MF_HILITE | MF_SEPARATOR;
constexpr UINT kEnableFlags = MF_GRAYED | MF_DISABLED;

struct ItemRef {
    HMENU holder; // the menu or submenu that holds the item
    Menu* menu;
    size_t index;
    MenuItem& item() const { return menu->items[index]; }
};

std::optional<ItemRef> find_item(HMENU handle, UINT position, UINT flags)
{
    Menu* menu = menu_from_handle(handle);
    if (!menu)
        return std::nullopt;
    if (flags & MF_BYPOSITION) {
        if (position < menu->items.size())
            return ItemRef { handle, menu, position };
        return std::nullopt;
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!item.is_popup() && item.id == position)
            return ItemRef { handle, menu, i };
        if (item.is_popup())
            if (auto inner = find_item(item.submenu(), position, flags))
                return inner;
    }
    return std::nullopt;
}

// True when `target` is `from` or one of its submenus, at any depth.
bool reaches(HMENU from, HMENU target)
{
    if (from == target)
        return true;
    const Menu* menu = menu_from_handle(from);
    return menu && std::any_of(menu->items.begin(), menu->items.end(), [&](const MenuItem& item) {
        return item.is_popup() && reaches(item.submenu(), target);
    });
}

// The item the flags describe, or nothing for flags we refuse: bitmaps, owner drawing, a
// submenu that is not a menu or that would contain the menu it goes into.
std::optional<MenuItem> make_item(HMENU into, UINT flags, UINT_PTR id, LPCSTR text)
{
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        return std::nullopt;
    MenuItem item;
    item.flags = flags & kItemFlags;
    item.id = id;
    if (item.is_popup() && (!menu_from_handle(item.submenu()) || reaches(item.submenu(), into)))
        return std::nullopt;
    if (!item.is_separator() && text)
        item.text = text;
    return item;
}

void repaint_open(const Menu& menu)
{
    if (menu.window && IsWindow(menu.window))
        InvalidateRect(menu.window, nullptr, TRUE);
}

BOOL insert_item(HMENU handle, size_t index, UINT flags, UINT_PTR id, LPCSTR text)
{
    auto item = make_item(handle, flags, id, text);
    Menu* menu = menu_from_handle(handle);
    if (!item || !menu)
        return FALSE;
    menu->items.insert(menu->items.begin() + std::min(index, menu->items.size()), std::move(*item));
    repaint_open(*menu);
    return TRUE;
}

// Takes the item out; with `destroy` its submenu goes too (DeleteMenu), else it stays.
BOOL take_item(HMENU handle, UINT position, UINT flags, bool destroy)
{
    auto ref = find_item(handle, position, flags);
    if (!ref)
        return FALSE;
    HMENU submenu = ref->item().submenu();
    ref->menu->items.erase(ref->menu->items.begin() + ref->index);
    repaint_open(*ref->menu);
    if (destroy && submenu)
        DestroyMenu(submenu);
    return TRUE;
}

// Sets the bits of `mask` to those of `value` and returns the previous ones, or -1.
UINT change_state(HMENU handle, UINT position, UINT flags, UINT mask, UINT value)
{
    auto ref = find_item(handle, position, flags);
    if (!ref)
        return UINT(-1);
    MenuItem& item = ref->item();
    UINT previous = item.flags & mask;
    item.flags = (item.flags & ~mask) | (value & mask);
    if (previous != (value & mask))
        repaint_open(*ref->menu);
    return previous;
}

HMENU create(bool popup)
{
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    return reinterpret_cast<HMENU>(menus().add(std::move(menu)));
}

}

namespace user {

Menu* menu_from_handle(HMENU menu) { return menus().get(reinterpret_cast<uintptr_t>(menu)); }

std::string MenuItem::label() const { return text.substr(0, text.find('\t')); }

std::string MenuItem::accelerator() const
{
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char32_t MenuItem::mnemonic() const { return MnemonicOf(label()); }

}

HMENU CreateMenu() { return create(false); }

HMENU CreatePopupMenu() { return create(true); }

BOOL DestroyMenu(HMENU hMenu)
{
    std::unique_ptr<Menu> menu = menus().remove(reinterpret_cast<uintptr_t>(hMenu));
    if (!menu)
        return FALSE;
    // As on Windows, the submenus go with their menu.
    for (const MenuItem& item : menu->items)
        if (item.is_popup())
            DestroyMenu(item.submenu());
    return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return menu_from_handle(hMenu) != nullptr; }

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    return insert_item(hMenu, SIZE_MAX, uFlags, uIDNewItem, lpNewItem);
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    if (uFlags & MF_BYPOSITION)
        // A position past the end, (UINT)-1 among them, appends.
        return insert_item(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem);
    auto ref = find_item(hMenu, uPosition, uFlags);
    if (!ref)
        return FALSE;
    // Into the (sub)menu that holds the item, before it.
    return insert_item(ref->holder, ref->index, uFlags, uIDNewItem, lpNewItem);
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    auto ref = find_item(hMnu, uPosition, uFlags);
    if (!ref)
        return FALSE;
    auto item = make_item(ref->holder, uFlags, uIDNewItem, lpNewItem);
    if (!item)
        return FALSE;
    HMENU old_submenu = ref->item().submenu();
    ref->item() = std::move(*item);
    repaint_open(*ref->menu);
    // As on Windows, a replaced submenu is destroyed.
    if (old_submenu && old_submenu != ref->item().submenu())
        DestroyMenu(old_submenu);
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return take_item(hMenu, uPosition, uFlags, true);
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return take_item(hMenu, uPosition, uFlags, false);
}

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    return change_state(hMenu, uIDEnableItem, uEnable, kEnableFlags, uEnable);
}

DWORD CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck)
{
    return change_state(hmenu, uIDCheckItem, uCheck, MF_CHECKED, uCheck);
}

int GetMenuItemCount(HMENU hMenu)
{
    const Menu* menu = menu_from_handle(hMenu);
    return menu ? int(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    auto ref = find_item(hMenu, UINT(nPos), MF_BYPOSITION);
    if (!ref || nPos < 0 || ref->item().is_popup())
        return UINT(-1);
    return UINT(ref->item().id);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    auto ref = find_item(hMenu, uId, uFlags);
    if (!ref)
        return UINT(-1);
    const MenuItem& item = ref->item();
    // For a submenu the high byte counts its items, as on Windows.
    if (item.is_popup())
        return (UINT(GetMenuItemCount(item.submenu())) << 8) | (item.flags & 0xFF);
    return item.flags;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    auto ref = find_item(hMenu, uIDItem, flags);
    if (!ref)
        return 0;
    const std::string& text = ref->item().text;
    if (!lpString || cchMax <= 0)
        return int(text.size());
    size_t count = std::min(text.size(), size_t(cchMax - 1));
    std::memcpy(lpString, text.data(), count);
    lpString[count] = '\0';
    return int(count);
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    Menu* menu = menu_from_handle(hMenu);
    if (!menu)
        return FALSE;
    std::optional<size_t> chosen;
    if (uItem != UINT(-1)) {
        auto ref = find_item(hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
        // Only an item of this menu itself can be its default.
        if (!ref || ref->menu != menu)
            return FALSE;
        chosen = ref->index;
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        UINT& flags = menu->items[i].flags;
        flags = i == chosen ? flags | MF_DEFAULT : flags & ~UINT(MF_DEFAULT);
    }
    repaint_open(*menu);
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags)
{
    const Menu* menu = menu_from_handle(hMenu);
    if (!menu)
        return UINT(-1);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!(item.flags & MF_DEFAULT))
            continue;
        if (!item.is_enabled() && !(gmdiFlags & GMDI_USEDISABLED))
            return UINT(-1);
        if (fByPos)
            return UINT(i);
        if (item.is_popup() && (gmdiFlags & GMDI_GOINTOPOPUPS))
            if (UINT inner = GetMenuDefaultItem(item.submenu(), FALSE, gmdiFlags);
                inner != UINT(-1))
                return inner;
        return item.is_popup() ? UINT(-1) : UINT(item.id);
    }
    return UINT(-1);
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    auto ref = find_item(hMenu, UINT(nPos), MF_BYPOSITION);
    return ref && nPos >= 0 ? ref->item().submenu() : nullptr;
}
