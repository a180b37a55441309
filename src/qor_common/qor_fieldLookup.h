// Field lookup by path for value records: the one lookup that every record's
// getVariableReferenceByPath runs over its own table of field cases.
//
// A path names fields joined by "."; each level takes the root before the first "." and hands the
// rest on. A record lists its own fields in case order, each bound in one role:
// - component: a scalar leaf that ignores the rest of the path (vectors, matrices, colours);
// - exact: a leaf that answers only to an empty rest (rects, boxes, anchors, limits);
// - nested: a member record; an empty rest refers to the whole member, otherwise the member's own
//   lookup answers for the rest;
// - nested contents: the same, but an empty rest answers null (a font, a resource ID);
// - element: an array entry named "name[i]" (or the bare name for element 0), ignoring the rest;
//   an index beyond the array answers null;
// - exact element: the same entry, but only for an empty rest ("indices[1].x" answers null);
// - item: an entry "name[i]" of a qor::Array; an empty rest refers to the whole item, otherwise the
//   item's own lookup answers; an index beyond the array answers null;
// - item contents: the same, but an empty rest answers null;
// - first item: the bare name of a qor::Array refers to its first item whatever the rest holds
//   (null for an empty array);
// - enumeration: a 32-bit enumeration field as its underlying integer, ignoring the rest.
// A record with a base hands a root it does not know, with the whole path, to the base's lookup.
// Null answers are silent.
#ifndef QOR_FIELDLOOKUP_H
#define QOR_FIELDLOOKUP_H

#include "qor_hashmap.h"
#include "qor_string.h"
#include "qor_variableReference.h"

#include <cstddef>
#include <type_traits>

namespace qor {
namespace field_lookup {

template <typename Record>
using Resolver = VariableReferenceAbstract* (*)(Record& record, const String& rest, unsigned int index);

template <typename Record> struct FieldCase {
    const char* name;
    Resolver<Record> resolve;
};

template <typename MemberPointer> struct MemberOf;
template <typename Class, typename Field> struct MemberOf<Field Class::*> {
    using Record = Class;
    using Type = Field;
};

template <auto MEMBER> using RecordOf = typename MemberOf<decltype(MEMBER)>::Record;
template <auto MEMBER> using FieldOf = typename MemberOf<decltype(MEMBER)>::Type;

// The rest is empty when nothing, not even an empty segment, follows the root's "." ("width." is width).
inline bool isEmptyRest(const String& rest) { return rest.getLength() == 0; }

template <auto MEMBER>
VariableReferenceAbstract* resolveComponent(RecordOf<MEMBER>& record, const String&, unsigned int) {
    return new VariableReference<FieldOf<MEMBER>>(&(record.*MEMBER));
}

template <auto MEMBER>
VariableReferenceAbstract* resolveExact(RecordOf<MEMBER>& record, const String& rest, unsigned int) {
    if (!isEmptyRest(rest))
        return nullptr;
    return new VariableReference<FieldOf<MEMBER>>(&(record.*MEMBER));
}

template <auto MEMBER>
VariableReferenceAbstract* resolveNested(RecordOf<MEMBER>& record, const String& rest, unsigned int) {
    if (isEmptyRest(rest))
        return new VariableReference<FieldOf<MEMBER>>(&(record.*MEMBER));
    return (record.*MEMBER).getVariableReferenceByPath(rest);
}

// The member's own lookup of a non-empty rest; null for an empty one.
template <auto MEMBER>
VariableReferenceAbstract* resolveNestedContents(RecordOf<MEMBER>& record, const String& rest, unsigned int) {
    if (isEmptyRest(rest))
        return nullptr;
    return (record.*MEMBER).getVariableReferenceByPath(rest);
}

template <auto MEMBER>
VariableReferenceAbstract* resolveElement(RecordOf<MEMBER>& record, const String&, unsigned int index) {
    using Array = FieldOf<MEMBER>;
    static_assert(std::is_array<Array>::value, "element cases name array fields");
    if (index >= std::extent<Array>::value)
        return nullptr;
    return new VariableReference<std::remove_extent_t<Array>>(&(record.*MEMBER)[index]);
}

template <auto MEMBER>
VariableReferenceAbstract* resolveExactElement(RecordOf<MEMBER>& record, const String& rest, unsigned int index) {
    if (!isEmptyRest(rest))
        return nullptr;
    return resolveElement<MEMBER>(record, rest, index);
}

template <auto MEMBER>
VariableReferenceAbstract* resolveItem(RecordOf<MEMBER>& record, const String& rest, unsigned int index) {
    auto& items = record.*MEMBER;
    if (index >= items.getSize())
        return nullptr;
    if (isEmptyRest(rest))
        return new VariableReference<std::remove_reference_t<decltype(items[0])>>(&items[index]);
    return items[index].getVariableReferenceByPath(rest);
}

// The item's own lookup of a non-empty rest; null for an empty one.
template <auto MEMBER>
VariableReferenceAbstract* resolveItemContents(RecordOf<MEMBER>& record, const String& rest, unsigned int index) {
    auto& items = record.*MEMBER;
    if (index >= items.getSize() || isEmptyRest(rest))
        return nullptr;
    return items[index].getVariableReferenceByPath(rest);
}

template <auto MEMBER>
VariableReferenceAbstract* resolveFirstItem(RecordOf<MEMBER>& record, const String&, unsigned int) {
    auto& items = record.*MEMBER;
    if (items.getSize() == 0)
        return nullptr;
    return new VariableReference<std::remove_reference_t<decltype(items[0])>>(&items[0]);
}

template <auto MEMBER>
VariableReferenceAbstract* resolveEnumeration(RecordOf<MEMBER>& record, const String&, unsigned int) {
    using Integer = std::underlying_type_t<FieldOf<MEMBER>>;
    return new VariableReference<Integer>(reinterpret_cast<Integer*>(&(record.*MEMBER)));
}

template <auto MEMBER> constexpr FieldCase<RecordOf<MEMBER>> component(const char* name) {
    return {name, &resolveComponent<MEMBER>};
}
template <auto MEMBER> constexpr FieldCase<RecordOf<MEMBER>> exact(const char* name) {
    return {name, &resolveExact<MEMBER>};
}
template <auto MEMBER> constexpr FieldCase<RecordOf<MEMBER>> nested(const char* name) {
    return {name, &resolveNested<MEMBER>};
}
template <auto MEMBER> constexpr FieldCase<RecordOf<MEMBER>> nestedContents(const char* name) {
    return {name, &resolveNestedContents<MEMBER>};
}
template <auto MEMBER> constexpr FieldCase<RecordOf<MEMBER>> element(const char* name) {
    return {name, &resolveElement<MEMBER>};
}

// The case map of one record type: built on the first lookup (a thread-safe one-time
// initialisation, so concurrent first callers wait for one builder) and kept for the process.
// Case is FieldCase<Record> or any table row with the same name and resolve members.
template <typename Case, std::size_t COUNT>
const HashMap<String, unsigned int>& caseMapOf(const Case (&cases)[COUNT]) {
    static const HashMap<String, unsigned int>* const stringCases = [&cases]() {
        const char* stringsArray[COUNT];
        for (std::size_t i = 0; i < COUNT; ++i)
            stringsArray[i] = cases[i].name;
        return String::createMapOfStringCases(static_cast<unsigned int>(COUNT), stringsArray);
    }();
    return *stringCases;
}

// The lookup of a record without a base (Base = void) or with one. The base's own lookup answers,
// never a derived class's override of it.
template <typename Base = void, typename Record, typename Case, std::size_t COUNT>
VariableReferenceAbstract* lookup(Record& record, const String& path, const Case (&cases)[COUNT]) {
    const HashMap<String, unsigned int>& stringCases = caseMapOf(cases);
    String root;
    String rest;
    String::getStringPathRoot(path, root, rest);
    unsigned int index = 0;
    const unsigned int caseNumber = String::getCaseFromString(root, index, stringCases);
    if (caseNumber < COUNT)
        return cases[caseNumber].resolve(record, rest, index);
    if constexpr (std::is_void<Base>::value)
        return nullptr;
    else
        return static_cast<Base&>(record).Base::getVariableReferenceByPath(path);
}

} // namespace field_lookup
} // namespace qor

#endif
