// qor::GraphicsEngine3D records the current 3D scene through the graphics context: it walks the
// root's unfolded draw order through instances, multi-aspect elements, shortcuts and children, and
// for every mesh element brings each slice's attribute to the device, rebuilds the interleaved
// vertex buffer and 32-bit index buffer of a changed slice, uploads the skeleton's bone matrices as
// a storage buffer, and records one 3D draw per slice. Only scenes over float are drawn.
#ifndef QOR_GRAPHICS_GRAPHICS_ENGINE_3D_H
#define QOR_GRAPHICS_GRAPHICS_ENGINE_3D_H

#include "qor_graphicsEngine.h"
#include "qor_shapeDescriptors3D.h"

namespace qor {

class GraphicsEngine3D;
typedef GraphicsEngineCompanionOf<GraphicsEngine3D, GraphicsEngine3DReserved> GraphicsEngine3DCompanion;

class GraphicsEngine3D : public GraphicsEngine, public virtual IGraphicsEngine3D {
public:
    GraphicsEngine3D();
    ~GraphicsEngine3D() override;

    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    QOR_IGRAPHICS_ENGINE3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The recursive step of the walk; parent is handed down and does not change what is drawn.
    template <typename T>
    void drawElement(IElement3D<T>* element, IElement3D<T>* parent);

    // Rebuilds the slice's device vertex and index buffers on the attribute. False when the data
    // does not fit (a size beyond 32 bits, an attribute reaching past the stride, a vertex naming a
    // point the hull lacks, a face naming a vertex the slice lacks) or the context refuses a buffer;
    // true, with nothing built, for an empty slice or a material without a vertex layout.
    template <typename T>
    bool_t updateVertexBuffer(const PolygonHull3D<T>& hull, const IMeshSlice3D<T>* slice,
                              IMeshGraphicsAttribute* attribute);

    GraphicsEngine3DCompanion* m_graphicsEngine3DReserved;

private:
    template <typename T>
    void drawMesh(IMeshElement3D<T>* mesh, const Matrix4x4<float>& matrix);

    GraphicsEngine3D(const GraphicsEngine3D&) = delete;
    GraphicsEngine3D& operator=(const GraphicsEngine3D&) = delete;
};

} // namespace qor

#endif
