// Fixtures of the view item and view column tests: dynamic templates of each dimension that declare
// typed variables, the binding of an item's or column's aspect template as a container view binds
// it, and the reading of map keys.
#ifndef QOR_TEST_VIEW_TEST_SUPPORT_H
#define QOR_TEST_VIEW_TEST_SUPPORT_H

#include "../qor_core/resource_test_support.h"
#include "instance_test_support.h"

#include <string>
#include <vector>

namespace viewTest {

using resourceTest::numberedGUID;

const uint32_t ANY_INDEX = 0xFFFFFFFE;

inline std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

inline std::vector<std::string> keysOf(const qor::IHashMapOfObjects<qor::String>* map)
{
    std::vector<std::string> keys;
    if (map == nullptr) return keys;
    for (qor::HashMapOfObjectsIterator<qor::String> it = map->beginConst(); it != map->endConst(); ++it)
        keys.push_back(it->m_first.m_data);
    return keys;
}

template <typename T>
void declare(qor::ITemplate* shown, const char* name)
{
    qor::IVariableDescriptor<T>* descriptor = qor_createObject<qor::IVariableDescriptor<T> >();
    descriptor->setName(qor::String(name));
    bool_t pushed = 0;
    if (auto* plain = dynamic_cast<qor::IDynamicTemplate*>(shown)) pushed = plain->pushBackVariableDescriptor(descriptor);
    if (auto* flat = dynamic_cast<qor::IDynamicTemplate2D<float>*>(shown)) pushed = flat->pushBackVariableDescriptor(descriptor);
    if (auto* deep = dynamic_cast<qor::IDynamicTemplate3D<float>*>(shown)) pushed = deep->pushBackVariableDescriptor(descriptor);
    EXPECT_TRUE(pushed);
    descriptor->release();
}

// A dynamic template of interface Dynamic declaring "Width" (float), "Height" (float) and
// "Text.String" (text).
template <class Dynamic>
Dynamic* makeTemplate()
{
    Dynamic* made = qor_createObject<Dynamic>();
    declare<float>(made, "Width");
    declare<float>(made, "Height");
    declare<qor::String>(made, "Text.String");
    return made;
}

// Binds the aspect template reference of an item or column as a container view does: the object
// with a cleared dirty flag.
template <class Holder>
void bind(Holder* holder, qor::IObject* shown, unsigned int guidNumber = 7)
{
    holder->getMutableAspectTemplate().refObject(shown, numberedGUID(guidNumber));
    holder->getMutableAspectTemplate().setDirty(0);
}

} // namespace viewTest

#endif
