// A graphics attribute that answers its own paths ("uniforms[0]", "textureSlots[0]"), and the
// painting element classes with their attribute-name lists, for the tests of the shape elements.
#ifndef QOR_TEST_PAINTING_TEST_SUPPORT_H
#define QOR_TEST_PAINTING_TEST_SUPPORT_H

#include "project_test_support.h"
#include "qor_elementAttribute.h"
#include "qor_variableReference.h"
#include "qor_variableValue.h"

#include <string>
#include <vector>

namespace paintingTest {

class PathAttribute : public qor::GraphicsAttribute {
public:
    qor::VariableReferenceAbstract* getVariableReference(const qor::String& path) override
    {
        m_paths.push_back(path.m_data);
        if (path == qor::String("uniforms[0]", 0)) return new qor::VariableReference<float>(&m_uniform);
        if (path == qor::String("textureSlots[0]", 0)) return new qor::VariableReference<uint32_t>(&m_texture);
        return nullptr;
    }
    bool_t setVariableValue(const qor::String& path, qor::IVariableValueAbstract* value) override
    {
        qor::VariableReferenceAbstract* reference = getVariableReference(path);
        if (reference == nullptr) return 0;
        const bool_t applied = value->copyValueToVariableReference(reference);
        reference->release();
        return applied;
    }

    float m_uniform = 0;
    uint32_t m_texture = 0;
    std::vector<std::string> m_paths;
};

// Hands object to holder's setter and drops the caller's reference, so that holder owns it.
template <class Object, class Set>
Object* handOver(Object* object, Set set)
{
    set(object);
    object->release();
    return object;
}

struct FloatValue : qor::VariableValue<float> {
    explicit FloatValue(float value) { setValue(value); }
};

} // namespace paintingTest

#endif
