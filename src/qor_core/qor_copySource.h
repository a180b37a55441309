// The one rule by which every copy takes its source: resolved to the copying level's class, refused
// when it stands for no such object, skipped when it is the target itself. Kept apart from the
// companions so that qor::Object's own companion can use it too.
#ifndef QOR_CORE_COPY_SOURCE_H
#define QOR_CORE_COPY_SOURCE_H

#include "qor_api_core.h"
#include "qor_log.h"

namespace qor {

// A source that stands for no object of the copying class: a WARNING under the copying function.
template <class Owner>
void logRefusedCopySource(const char* function, const Owner* target)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                 "The object to copy from is not a %s object, nothing is copied", target->Owner::getClassName().m_data);
}

// The object of Owner's class that source stands for: source itself, or the object a wrapper holds
// (a wrapper forwards the class lookup). Null for a null source or one of another class. The class
// GUID is Owner's own, so a derived target still resolves at Owner's level.
template <class Owner>
const Owner* resolveCopySource(const Owner* target, const IObject* source)
{
    if (source == nullptr) return nullptr;
    return dynamic_cast<const Owner*>(source->findInterfaceObjectByClassGUID(target->Owner::getClassGUID()));
}

// The one rule of every copy at Owner's level: a null source goes to copy (the level's own check
// reports it); a source that resolves to nothing is refused under function and changes nothing; a
// source that is target itself (or a wrapper of it) changes nothing either, before anything is
// cleared; otherwise copy(resolved source) runs.
template <class Owner, class Copy>
void copyFromResolvedSource(const Owner* target, const IObject* source, const char* function, Copy&& copy)
{
    if (source == nullptr) {
        copy(static_cast<const Owner*>(nullptr));
        return;
    }
    const Owner* resolved = resolveCopySource(target, source);
    if (resolved == nullptr) {
        logRefusedCopySource(function, target);
        return;
    }
    if (resolved == target) return;
    copy(resolved);
}

} // namespace qor

#endif
