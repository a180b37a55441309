/*
 * Merges two name lists into one lookup set, adding the first list's names first.
 */
#include "qor_widgetLevel.h"

namespace qor {

AspectNameSet::AspectNameSet(std::initializer_list<const char*> first, std::initializer_list<const char*> second)
{
    for (std::initializer_list<const char*> names : {first, second})
        for (const char* name : names) add(name);
}

} // namespace qor
