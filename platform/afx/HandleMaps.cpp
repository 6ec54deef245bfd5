#include "afx/HandleMaps.h"

namespace afx {

WindowMap& window_map()
{
    static WindowMap s_map;
    return s_map;
}

MenuMap& menu_map()
{
    static MenuMap s_map;
    return s_map;
}

DcMap& dc_map()
{
    static DcMap s_map;
    return s_map;
}

GdiObjectMap& gdi_object_map()
{
    static GdiObjectMap s_map;
    return s_map;
}

void delete_temporaries(int depth)
{
    window_map().delete_temporaries(depth);
    menu_map().delete_temporaries(depth);
    dc_map().delete_temporaries(depth);
    gdi_object_map().delete_temporaries(depth);
}

}
