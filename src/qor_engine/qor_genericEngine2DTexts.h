// The log texts of the generic 2D engine that name the scalar type of the scene: each instance
// logs its own signature and conditions.
#ifndef QOR_ENGINE_GENERIC_ENGINE_2D_TEXTS_H
#define QOR_ENGINE_GENERIC_ENGINE_2D_TEXTS_H

#include "qor_api_project.h"
#include "qor_engineShared.h"

namespace qor {

template <typename T>
struct GenericEngine2DTexts;

#define QOR_DEFINE_GENERIC_ENGINE_2D_TEXTS(Scalar) \
    template <> \
    struct GenericEngine2DTexts<Scalar> { \
        static constexpr const char* updateInstanceElementReference = \
            "void qor::GenericEngine2D::updateInstanceElementReference(qor::IElement2D<T>*, qor::IElement2D<T>*) " \
            "[with T = " #Scalar "]"; \
        static constexpr const char* updateElementTransform = \
            "void qor::GenericEngine2D::updateElementTransform(qor::ISceneReserved*, qor::IElement2D<T>*, " \
            "qor::IElement2D<T>*, const qor::Rect<T>&, bool_t, bool_t) [with T = " #Scalar \
            "; bool_t = unsigned char]"; \
        static constexpr const char* resetTransformUpdated = \
            "static void qor::GenericEngine2D::resetTransformUpdated(qor::IElement2D<T>*) [with T = " #Scalar "]"; \
        static constexpr const char* entryElementIsElement2D = \
            "it->m_element->findClassGUID(IElement2D<" #Scalar ">::getClassGUIDStatic())"; \
        static constexpr const char* entryParentIsElement2D = \
            "it->m_parent->findClassGUID(IElement2D<" #Scalar ">::getClassGUIDStatic())"; \
    };
QOR_DEFINE_GENERIC_ENGINE_2D_TEXTS(float)
QOR_DEFINE_GENERIC_ENGINE_2D_TEXTS(double)
#undef QOR_DEFINE_GENERIC_ENGINE_2D_TEXTS

// The scene's element scalar type: 9 float, 10 double; any other value is not supported.
inline unsigned int sceneVariableType(const IScene* scene)
{
    return static_cast<unsigned int>(scene->getClassVariableTypeEnum());
}
constexpr unsigned int SCENE_TYPE_FLOAT = 9;
constexpr unsigned int SCENE_TYPE_DOUBLE = 10;

template <typename T>
constexpr unsigned int sceneTypeOf()
{
    return sizeof(T) == sizeof(float) ? SCENE_TYPE_FLOAT : SCENE_TYPE_DOUBLE;
}

inline void logUnsupportedScene(const char* signature, const IScene* scene)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                 "Current scene:" QOR_ADDRESS_FORMAT " class variable type:0x%X is not supported",
                 qor_logAddress(scene), sceneVariableType(scene));
}

template <typename T>
IElement2D<T>* asElement2D(IObject* object)
{
    return asClass<IElement2D<T> >(object, QOR_ELEMENT_2D_CLASS_GUID);
}

// A 2D element that takes part in the frame: of the scene's type and not hidden.
template <typename T>
IElement2D<T>* asShownElement2D(IObject* object)
{
    return asShown<IElement2D<T> >(object, QOR_ELEMENT_2D_CLASS_GUID);
}

} // namespace qor

#endif
