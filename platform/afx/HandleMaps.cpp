/*
 * Frees window, menu, DC and GDI temporaries of the given depth or deeper.
 */
#include "afx/internal/HandleMaps.h"

namespace afx {

void delete_temporaries(int depth)
{
    window_map().delete_temporaries(depth);
    menu_map().delete_temporaries(depth);
    dc_map().delete_temporaries(depth);
    gdi_object_map().delete_temporaries(depth);
}

}
