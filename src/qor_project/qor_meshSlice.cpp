/*
 * Keeps the data of one mesh slice: a list of vertex entries, triangles and quads, and optional
 * per-vertex channels such as normals, colors and bone weights. A channel is absent while its
 * array is empty and otherwise holds a fixed number of entries per vertex. One table of channel
 * rows drives the work: visitChannels pairs every row with its array, and enabling, disabling,
 * resizing, copying, clearing, reading and writing are small visitors handed to it. The vertex
 * count has to be set before a channel can be enabled; a later count resizes the channels in use
 * and the blocks of the attributes layout. Reading and writing share one walk over the keys, which
 * keeps their order the same.
 */
#include "qor_meshSlice.h"

#include "qor_containerOfObjects.h"
#include "qor_elementFields.h"

#include <cstdio>

namespace qor {

namespace {

namespace keys {
// The channels' keys are not listed here: they come from the first column of g_channelRows.
QOR_SERIALIZED_KEY(vertices, "vertices")
QOR_SERIALIZED_KEY(triangles, "triangles")
QOR_SERIALIZED_KEY(quads, "quads")
QOR_SERIALIZED_KEY(attributesLayout, "attributesLayout")
QOR_SERIALIZED_KEY(graphicsAttribute, "graphicsAttribute")
QOR_SERIALIZED_KEY(arrayOfObjects, "ArrayOfObjects")
} // namespace keys

// The enable and disable operation a channel belongs to.
enum ChannelGroup : uint8_t { GROUP_NORMALS, GROUP_TANGENTS, GROUP_COLORS, GROUP_FOG, GROUP_TEX_COORDS, GROUP_BONES };

// What the vertex-count refusal of an enable operation calls each group ("%u": the set).
const char* const g_groupNames[] = {"normals",    "tangents and bitangents",  "colors with index:%u",
                                    "fog coords", "tex coords with index:%u", "bones"};

// One vertex channel: file key, group and set, entries per vertex, values per text line (0: up to
// 32), and its names in the refusals ("%u": the set).
struct ChannelRow {
    // Also names the channel in the messages about lengths and resizing.
    const char* key;
    ChannelGroup group;
    uint32_t set;
    // Counts array entries, not numbers: with 100 vertices the bone weights (factor 4) hold 400
    // entries and the bone totals (factor 1) hold 100, while a vector channel holds one whole
    // vector per vertex.
    uint32_t lengthFactor;
    uint32_t valuesPerLine;
    const char* inUseName;
    const char* disabledName;

    // Several rows can answer true for the same pair: tangents and bitangents share one, the three
    // bone channels another. That is how such channels are switched together.
    bool belongsTo(ChannelGroup g, uint32_t s) const { return group == g && set == s; }
};

#define QOR_TEX_COORD_ROW(set, key) \
    {key, GROUP_TEX_COORDS, set, 1, 0, "tex coords with index:%u", "Tex coords with index:%u"}
// In file order, which is also the order in which a new vertex count reaches them.
const ChannelRow g_channelRows[] = {
    {"normals", GROUP_NORMALS, 0, 1, 0, "normals", "Normals"},
    {"tangents", GROUP_TANGENTS, 0, 1, 0, "tangents", "Tangents"},
    {"bitangents", GROUP_TANGENTS, 0, 1, 0, "bitangents", "Bitangents"},
    {"colors1", GROUP_COLORS, 0, 1, 0, "colors with index:%u", "Colors with index:%u"},
    {"colors2", GROUP_COLORS, 1, 1, 0, "colors with index:%u", "Colors with index:%u"},
    {"fogCoords", GROUP_FOG, 0, 1, 1, "fog coords", "Fog coords"},
    QOR_TEX_COORD_ROW(0, "texCoords1"),
    QOR_TEX_COORD_ROW(1, "texCoords2"),
    QOR_TEX_COORD_ROW(2, "texCoords3"),
    QOR_TEX_COORD_ROW(3, "texCoords4"),
    QOR_TEX_COORD_ROW(4, "texCoords5"),
    QOR_TEX_COORD_ROW(5, "texCoords6"),
    QOR_TEX_COORD_ROW(6, "texCoords7"),
    QOR_TEX_COORD_ROW(7, "texCoords8"),
    {"boneWeights", GROUP_BONES, 0, 4, 0, "bone weights", "Bone weights"},
    {"boneIndices", GROUP_BONES, 0, 4, 0, "bone indices", "Bone indices"},
    {"boneTotals", GROUP_BONES, 0, 1, 0, "bone totals", "Bone totals"},
};
#undef QOR_TEX_COORD_ROW
// Positions in g_channelRows that visitChannels relies on: six rows come before the first texture
// set, and eight sets put the bone rows at 6 + 8 = 14. Adding or moving a row means changing these
// numbers and the pairing in visitChannels with it.
const unsigned int FIRST_TEX_COORD_ROW = 6;
const unsigned int BONE_WEIGHTS_ROW = 14;

// visit(row, slices.channel...) for every channel in table order, the same channel of each slice
// side by side; stops at the first visit that answers false.
template <class Visit, class... Slices>
bool_t visitChannels(Visit&& visit, Slices&... slices)
{
    // The arrays differ in element type, so the table cannot hold them in a plain loop; the
    // pairing is spelled out, and visit has to accept every one of these types.
    const ChannelRow* row = g_channelRows;
    bool ok = visit(row[0], slices.m_normals...) && visit(row[1], slices.m_tangents...) &&
              visit(row[2], slices.m_bitangents...) && visit(row[3], slices.m_colors[0]...) &&
              visit(row[4], slices.m_colors[1]...) && visit(row[5], slices.m_fogCoords...);
    // A false answer from the first six channels leaves ok false, which skips this loop and the
    // bone channels after it.
    for (uint32_t set = 0; ok && set < 8; ++set) ok = visit(row[FIRST_TEX_COORD_ROW + set], slices.m_texCoords[set]...);
    return ok && visit(row[BONE_WEIGHTS_ROW], slices.m_boneWeights...) &&
           visit(row[BONE_WEIGHTS_ROW + 1], slices.m_boneIndices...) &&
           visit(row[BONE_WEIGHTS_ROW + 2], slices.m_boneTotals...);
}

// A refusal of the operation named by signature; name (with "%u" for the set) fills the "%s".
struct NameOfSet {
    // The text lives inside the object, so a temporary made in a call's arguments lasts until that
    // whole statement is done, long enough for the print. Names are cut at 63 characters; one
    // without "%u" leaves the set argument unused, which printf formatting allows.
    char m_text[64];
    NameOfSet(const char* name, uint32_t set) { std::snprintf(m_text, sizeof m_text, name, set); }
};

// The signature is passed in because the helpers are shared: the message then names the public
// operation that was called, not the helper.
#define QOR_SLICE_WARNING(signature, ...) \
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, __VA_ARGS__)

// Resizes to count entries; entries added are zero (vector channels and every scalar one alike).
template <class E>
bool_t resizeZeroed(Array<E>& values, uint64_t count)
{
    // The old size marks where zeroing starts: growing from 3 to 5 entries clears entries 3 and 4,
    // and shrinking clears nothing because the loop never runs.
    const unsigned long old = values.getSize();
    if (!values.resize(static_cast<unsigned long>(count), 0, 0)) return 0;
    for (unsigned long index = old; index < count; ++index) values[index] = E();
    return 1;
}

// Null stands for an absent channel, so a caller can test the pointer instead of asking for the
// array's size.
template <class E>
const E* dataWhenPresent(const Array<E>& values)
{
    return values.getSize() != 0 ? values.getData() : nullptr;
}

// Switches a group on as a whole, in up to three walks: the first refuses if a channel of the
// group already holds entries, the second sizes them all to the vertex count, and the third
// empties them again if one could not be sized.
template <typename T>
bool_t enableGroup(MeshSlice3D<T>& slice, ChannelGroup group, uint32_t set, const char* signature)
{
    bool_t refused = 0;
    visitChannels(
        [&](const ChannelRow& row, auto& values) {
            // Rows outside the group answer true just to let the walk go on.
            if (!row.belongsTo(group, set) || values.getSize() == 0) return true;
            // The number printed is the count of entries, not vertices: bone weights in use for
            // 100 vertices are reported as 400.
            QOR_SLICE_WARNING(signature, "There are %u %s already in use", static_cast<uint32_t>(values.getSize()),
                              NameOfSet(row.inUseName, set).m_text);
            refused = 1;
            return false;
        },
        slice);
    if (refused) return 0;
    const uint64_t count = slice.m_vertices.getSize();
    // With no vertices a new channel would have length 0, which cannot be told from an absent one.
    if (count == 0) {
        QOR_SLICE_WARNING(signature, "Number of vertices is 0. Cannot allocate new %s",
                          NameOfSet(g_groupNames[group], set).m_text);
        return 0;
    }
    const bool_t resized = visitChannels(
        [&](const ChannelRow& row, auto& values) {
            // For 100 vertices the bones group becomes 400 weights, 400 indices and 100 totals,
            // all zero. The walk ends at the first channel that cannot be sized.
            return !row.belongsTo(group, set) || resizeZeroed(values, count * row.lengthFactor);
        },
        slice);
    if (resized) return 1;
    // Storage that cannot grow (bound to outside data): the group stays absent.
    visitChannels(
        [&](const ChannelRow& row, auto& values) {
            // Channels sized before the failing one are emptied here, and answering true makes the
            // walk reach every channel of the group.
            if (row.belongsTo(group, set) && values.getSize() != 0) values.resize(0, 0, 0);
            return true;
        },
        slice);
    QOR_SLICE_WARNING(signature, "Cannot allocate new %s for %u vertices", NameOfSet(g_groupNames[group], set).m_text,
                      static_cast<uint32_t>(count));
    return 0;
}

// Checks the whole group before clearing anything, so a group with one channel missing is refused
// and its other channels stay as they are. A read can produce such a group, since it checks each
// channel on its own: tangents may be present without bitangents.
template <typename T>
bool_t disableGroup(MeshSlice3D<T>& slice, ChannelGroup group, uint32_t set, const char* signature)
{
    const bool_t allPresent = visitChannels(
        [&](const ChannelRow& row, auto& values) {
            if (!row.belongsTo(group, set) || values.getSize() != 0) return true;
            char message[80];
            // The set's number is not filled in yet: a "%u" inside disabledName survives this
            // step, and the finished message then serves as the format of the warning, with set as
            // its argument. A name in the table may therefore contain no other conversion.
            std::snprintf(message, sizeof message, "%s already disabled", row.disabledName);
            QOR_SLICE_WARNING(signature, message, set);
            return false;
        },
        slice);
    if (!allPresent) return 0;
    // Channels a file delivered without vertices stay: there is nothing to free them for.
    if (slice.m_vertices.getSize() == 0) return 1;
    visitChannels(
        [&](const ChannelRow& row, auto& values) {
            if (row.belongsTo(group, set)) values.clear();
            return true;
        },
        slice);
    return 1;
}

// Answers 1 for a set out of range: with two sets, 0 and 1 pass and 2 is refused. Callers need
// this check first, because in enableGroup an unknown set matches no row and, with vertices
// present, would be answered as a success.
bool_t refusedSet(uint32_t set, uint32_t sets, const char* format, const char* signature)
{
    if (set < sets) return 0;
    QOR_SLICE_WARNING(signature, format, set);
    return 1;
}
// The limits are written into these texts, so they have to follow COLOR_SETS and TEX_COORD_SETS if
// those change.
const char* const COLOR_INDEX_REFUSAL = "Color index:%u is equal to or greater than 2";
const char* const TEX_COORDS_INDEX_REFUSAL = "Tex coords index:%u is equal to or greater than 8";

// A channel travels as one multiple variable of numbers, or of vector structures.
template <class Visit, class E>
bool_t visitChannel(Visit& visit, const String& key, const ChannelRow& row, Array<E>& values)
{
    if constexpr (std::is_arithmetic<E>::value) {
        const uint32_t count = static_cast<uint32_t>(values.getSize());
        // Fog coords take 1 value per line from the table. The other scalar channels take 32, or
        // their own count when it is smaller: 10 bone totals give 10, 400 bone weights give 32.
        const uint32_t perLine = row.valuesPerLine != 0 ? row.valuesPerLine : (count < 32 ? count : 32);
        return visit(key, element_fields::scalarArray(values, perLine));
    } else {
        return visit(key, values);
    }
}

// The slice's keys in file order, after the object's; all of them in the element pass.
template <typename T, class Visit>
bool_t visitSliceKeys(MeshSlice3D<T>& slice, Visit& visit)
{
    using namespace element_fields;
    const uint32_t vertexCount = static_cast<uint32_t>(slice.m_vertices.getSize());
    // Built from the table on the first call for each instantiation and then kept until the
    // program ends, so that the keys are not made anew for every slice.
    static const String* const channelKeys = [] {
        String* made = new String[sizeof g_channelRows / sizeof g_channelRows[0]];
        for (unsigned int index = 0; index < sizeof g_channelRows / sizeof g_channelRows[0]; ++index)
            made[index] = g_channelRows[index].key;
        return made;
    }();
    // The chained conditions set the order of the keys and end the walk at the first one that
    // fails.
    return visit(keys::vertices(), scalarArray(slice.m_vertices, vertexCount < 32 ? vertexCount : 32)) &&
           visit(keys::triangles(), slice.m_triangles) && visit(keys::quads(), slice.m_quads) &&
           visitChannels(
               [&](const ChannelRow& row, auto& values) {
                   // row refers to an element of g_channelRows itself, so its distance from the
                   // table's start is its index and picks the matching key. Passing rows by value
                   // in visitChannels would break this.
                   return visitChannel(visit, channelKeys[&row - g_channelRows], row, values);
               },
               slice) &&
           visit(keys::attributesLayout(), heldObject(slice.m_attributesLayout, keys::arrayOfObjects())) &&
           visit(keys::graphicsAttribute(), heldObject(slice.m_graphicsAttribute));
}

} // namespace

// ---- construction and identity

template <typename T>
MeshSlice3D<T>::MeshSlice3D() : m_attributesLayout(nullptr), m_graphicsAttribute(nullptr), m_meshSlice3DReserved(nullptr)
{
    WObject::initObjectInterface();
    m_meshSlice3DReserved = new Companion(this);
    // The qualified name calls this class's own level, without virtual dispatch.
    MeshSlice3D::init_This();
}

template <typename T>
MeshSlice3D<T>::~MeshSlice3D()
{
    // The slice's own members are dropped before the companion made in the constructor is
    // released.
    MeshSlice3D::release_This();
    m_meshSlice3DReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, MeshSlice3D<T>, WObject, IMeshSlice3D<T>,
                                   QOR_MESH_SLICE_3D_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, MeshSlice3D<T>, WObject)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, MeshSlice3D<T>)
QOR_DEFINE_OBJECT_WRITE_FRAME_IN(template <typename T>, MeshSlice3D<T>)

template <typename T>
unsigned int MeshSlice3D<T>::getClassVersion() const
{
    return 100;
}

// ---- levels

template <typename T>
void MeshSlice3D<T>::init_This()
{
    // Overwrites the pointers without releasing them, so it may run just on a new slice or after
    // release_This; otherwise the counts held would be lost.
    m_attributesLayout = nullptr;
    m_graphicsAttribute = nullptr;
}

// The two references are dropped but not reset: init_This follows.
template <typename T>
void MeshSlice3D<T>::release_This()
{
    m_vertices.clear();
    m_triangles.clear();
    m_quads.clear();
    // Goes through the shared walk, so a channel added to visitChannels is cleared here as well.
    visitChannels(
        [](const ChannelRow&, auto& values) {
            values.clear();
            return true;
        },
        *this);
    releaseMember(m_attributesLayout);
    releaseMember(m_graphicsAttribute);
}

// Runs on a released slice: the references it held are already dropped. The two objects are
// cloned, never shared with the source.
template <typename T>
void MeshSlice3D<T>::copy_Backwards(const MeshSlice3D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_vertices.copy(&p_src->m_vertices);
    m_triangles.copy(&p_src->m_triangles);
    m_quads.copy(&p_src->m_quads);
    // The form with two slices: each visit gets a channel of this slice and the same one of the
    // source. Empty source channels are not skipped, so the copy has the same channels enabled.
    visitChannels(
        [](const ChannelRow&, auto& values, const auto& source) {
            values.copy(&source);
            return true;
        },
        *this, *p_src);
    m_attributesLayout = cloneMember(p_src->m_attributesLayout);
    m_graphicsAttribute = cloneMember(p_src->m_graphicsAttribute);
}

// A stored channel whose length breaks its rule would send every walk by the vertex count past its
// end: such data is refused.
template <typename T>
bool_t MeshSlice3D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    if (!visitSliceKeys(*this, reader)) return 0;
    // Taken after the read, so the stored vertices set the measure. With 100 vertices the bone
    // weights must hold 400 entries or none at all; 399 makes the read fail.
    const uint64_t count = m_vertices.getSize();
    return visitChannels(
        [&](const ChannelRow& row, auto& values) {
            const uint64_t length = values.getSize();
            if (length == 0 || length == count * row.lengthFactor) return true;
            QOR_LOG_WARNING("The channel %s holds %lu entries where %lu vertices need %lu", row.key,
                            static_cast<unsigned long>(length), static_cast<unsigned long>(count),
                            static_cast<unsigned long>(count * row.lengthFactor));
            return false;
        },
        *this);
}

template <typename T>
bool_t MeshSlice3D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // The base's keys go out first, as the read expects them first. The walk is the one the Reader
    // uses, so a key added to visitSliceKeys is both read and written.
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitSliceKeys(*this, writer);
}

// ---- faces and vertices

template <typename T>
const Array<MeshTriangle3D<T> >& MeshSlice3D<T>::getTriangles() const
{
    return m_triangles;
}
// Hands out the slice's own array. The faces do not depend on the vertex count: setNumOfVertices
// neither resizes nor clears them, even for a count of 0.
template <typename T>
Array<MeshTriangle3D<T> >& MeshSlice3D<T>::getMutableTriangles()
{
    return m_triangles;
}
// The Array's copy alone: the slice's own array handed back stays as it is.
template <typename T>
void MeshSlice3D<T>::setTriangles(const Array<MeshTriangle3D<T> >& triangles)
{
    m_triangles.copy(&triangles);
}
template <typename T>
const Array<MeshQuad3D<T> >& MeshSlice3D<T>::getQuads() const
{
    return m_quads;
}
template <typename T>
Array<MeshQuad3D<T> >& MeshSlice3D<T>::getMutableQuads()
{
    return m_quads;
}
template <typename T>
void MeshSlice3D<T>::setQuads(const Array<MeshQuad3D<T> >& quads)
{
    m_quads.copy(&quads);
}

// Unlike the channel getters, this does not turn an empty list into null, so the pointer has to be
// used together with getNumOfVertices.
template <typename T>
const uint32_t* MeshSlice3D<T>::getVerticesData() const
{
    return m_vertices.getData();
}
// Room is made by setNumOfVertices, which sets added entries to 0. Fetch the pointer again after a
// change of count, since resizing may move the storage.
template <typename T>
uint32_t* MeshSlice3D<T>::getMutableVerticesData()
{
    return m_vertices.getData();
}
// Narrowing loses nothing for a count set through setNumOfVertices, which keeps it below
// VERTEX_COUNT_LIMIT.
template <typename T>
uint32_t MeshSlice3D<T>::getNumOfVertices() const
{
    return static_cast<uint32_t>(m_vertices.getSize());
}

// Every size is computed in 64 bits and checked before anything changes: a count of 2^30 or more,
// or an attribute block that would outgrow 32 bits, is refused whole.
template <typename T>
void MeshSlice3D<T>::setNumOfVertices(uint32_t count)
{
    // Below 2^30 vertices even a channel with four entries per vertex stays within 32 bits: 4 x
    // (2^30 - 1) is 2^32 - 4.
    if (count >= VERTEX_COUNT_LIMIT) {
        QOR_LOG_WARNING("The vertex count %u is too large: a slice holds fewer than %lu vertices", count,
                        static_cast<unsigned long>(VERTEX_COUNT_LIMIT));
        return;
    }
    bool_t blocksFit = 1;
    forEachItemOf(m_attributesLayout, [&](IObject* item) {
        const IMeshVertexAttributes* block = dynamic_cast<const IMeshVertexAttributes*>(item);
        // Passed over silently here; the resizing walk further down reports such an entry.
        if (block == nullptr) return;
        // The cast comes first so that the whole product is taken in 64 bits: 2^29 vertices with
        // size 4 and 4 items need 2^33 bytes, which would wrap to 0 in 32 bits and slip through
        // the check.
        const uint64_t bytes = uint64_t(count) * block->getSize() * block->getItems();
        // The visitor returns nothing and so cannot end the walk; testing blocksFit limits the
        // message to the first block that is too large.
        if (bytes > UINT32_MAX && blocksFit) {
            QOR_LOG_WARNING("An attribute block of %u bytes by %u items cannot hold %u vertices", block->getSize(),
                            block->getItems(), count);
            blocksFit = 0;
        }
    });
    if (!blocksFit) return;
    // The vertex list goes first: if it cannot be resized, no channel or block has been touched
    // yet.
    if (!resizeZeroed(m_vertices, count)) {
        QOR_LOG_WARNING("The vertex list cannot hold %u vertices", count);
        return;
    }
    // A count of 0 disables every channel, so they must be enabled again once there are vertices,
    // and the layout loses its blocks altogether.
    if (count == 0) {
        visitChannels(
            [](const ChannelRow&, auto& values) {
                values.clear();
                return true;
            },
            *this);
        if (m_attributesLayout != nullptr) m_attributesLayout->clear();
        return;
    }
    visitChannels(
        [&](const ChannelRow& row, auto& values) {
            // An empty channel is a disabled one and is left alone, since giving it entries would
            // enable it. Going from 100 to 150 vertices takes the bone weights from 400 to 600
            // entries, the last 200 of them zero.
            if (values.getSize() != 0 && !resizeZeroed(values, uint64_t(count) * row.lengthFactor))
                QOR_LOG_WARNING("The channel %s cannot hold %u vertices", row.key, count);
            return true;
        },
        *this);
    uint32_t position = 0;
    // A block needs size times items for each vertex: 100 vertices with size 4 and 3 items take
    // 1200 entries of its data. The first walk has already held this product to 32 bits.
    forEachItemOf(m_attributesLayout, [&](IObject* item) {
        IMeshVertexAttributes* block = dynamic_cast<IMeshVertexAttributes*>(item);
        if (block == nullptr)
            QOR_LOG_WARNING("Entry %u of the attributes layout is no vertex attributes block, it is skipped",
                            position);
        else if (!resizeZeroed(block->getMutableData(), uint64_t(count) * block->getSize() * block->getItems()))
            QOR_LOG_WARNING("Entry %u of the attributes layout cannot hold %u vertices", position, count);
        // Skipped entries are counted too, so the number in a message is the entry's place in the
        // layout.
        ++position;
    });
}

// ---- channel data

#define QOR_MESH_SLICE_CHANNEL_DATA(Name, Type, member) \
    template <typename T> \
    const Type* MeshSlice3D<T>::get##Name##Data() const \
    { \
        return dataWhenPresent(member); \
    } \
    template <typename T> \
    Type* MeshSlice3D<T>::getMutable##Name##Data() \
    { \
        return const_cast<Type*>(dataWhenPresent(member)); \
    }
// Each line defines a const and a mutable getter, both null while the channel is absent; the mesh
// element's skinning relies on that to pass over slices without bone channels. The const_cast just
// removes the const that dataWhenPresent added to a member of a non-const slice.
QOR_MESH_SLICE_CHANNEL_DATA(Normals, Vector3<T>, m_normals)
QOR_MESH_SLICE_CHANNEL_DATA(Tangents, Vector3<T>, m_tangents)
QOR_MESH_SLICE_CHANNEL_DATA(Bitangents, Vector3<T>, m_bitangents)
QOR_MESH_SLICE_CHANNEL_DATA(FogCoords, T, m_fogCoords)
QOR_MESH_SLICE_CHANNEL_DATA(BoneWeights, T, m_boneWeights)
QOR_MESH_SLICE_CHANNEL_DATA(BoneIndices, uint32_t, m_boneIndices)
QOR_MESH_SLICE_CHANNEL_DATA(BoneTotals, uint32_t, m_boneTotals)
#undef QOR_MESH_SLICE_CHANNEL_DATA

// A set beyond the last gives null, without a message.
#define QOR_MESH_SLICE_CHANNEL_SET_DATA(Name, member, sets) \
    template <typename T> \
    const Vector4<T>* MeshSlice3D<T>::get##Name##Data(uint32_t set) const \
    { \
        return set < sets ? dataWhenPresent(member[set]) : nullptr; \
    } \
    template <typename T> \
    Vector4<T>* MeshSlice3D<T>::getMutable##Name##Data(uint32_t set) \
    { \
        return set < sets ? const_cast<Vector4<T>*>(dataWhenPresent(member[set])) : nullptr; \
    }
QOR_MESH_SLICE_CHANNEL_SET_DATA(Colors, m_colors, COLOR_SETS)
QOR_MESH_SLICE_CHANNEL_SET_DATA(TexCoords, m_texCoords, TEX_COORD_SETS)
#undef QOR_MESH_SLICE_CHANNEL_SET_DATA

// ---- graphics attribute

template <typename T>
IGraphicsAttribute* MeshSlice3D<T>::getGraphicsAttribute() const
{
    // No count is added for the caller.
    return m_graphicsAttribute;
}

template <typename T>
void MeshSlice3D<T>::setGraphicsAttribute(IGraphicsAttribute* attribute)
{
    // The slice takes a count of its own on the attribute, and it does so before dropping the old
    // one, so handing back the held attribute keeps it.
    setMember(m_graphicsAttribute, attribute);
}

// ---- enabling and disabling channels

template <typename T>
bool_t MeshSlice3D<T>::enableNormals()
{
    // __PRETTY_FUNCTION__, an extension of GCC and Clang, is expanded here and not in enableGroup,
    // so that the warnings name this operation and its scalar type.
    return enableGroup(*this, GROUP_NORMALS, 0, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::enableTangentsAndBitangents()
{
    return enableGroup(*this, GROUP_TANGENTS, 0, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::enableColors(uint32_t set)
{
    if (refusedSet(set, COLOR_SETS, COLOR_INDEX_REFUSAL, __PRETTY_FUNCTION__)) return 0;
    return enableGroup(*this, GROUP_COLORS, set, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::enableFogCoords()
{
    return enableGroup(*this, GROUP_FOG, 0, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::enableTexCoords(uint32_t set)
{
    if (refusedSet(set, TEX_COORD_SETS, TEX_COORDS_INDEX_REFUSAL, __PRETTY_FUNCTION__)) return 0;
    return enableGroup(*this, GROUP_TEX_COORDS, set, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::enableBones()
{
    // The three channels start at zero, so every vertex has a total of 0 influences until the
    // skinning fills them. calculateVertexAttributesForBones does not enable them itself: it skips
    // a slice that lacks one of the three.
    return enableGroup(*this, GROUP_BONES, 0, __PRETTY_FUNCTION__);
}

template <typename T>
bool_t MeshSlice3D<T>::disableNormals()
{
    // Disabling discards the values; enabling the group again starts from zeros.
    return disableGroup(*this, GROUP_NORMALS, 0, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::disableTangentsAndBitangents()
{
    return disableGroup(*this, GROUP_TANGENTS, 0, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::disableColors(uint32_t set)
{
    if (refusedSet(set, COLOR_SETS, COLOR_INDEX_REFUSAL, __PRETTY_FUNCTION__)) return 0;
    return disableGroup(*this, GROUP_COLORS, set, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::disableFogCoords()
{
    return disableGroup(*this, GROUP_FOG, 0, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::disableTexCoords(uint32_t set)
{
    if (refusedSet(set, TEX_COORD_SETS, TEX_COORDS_INDEX_REFUSAL, __PRETTY_FUNCTION__)) return 0;
    return disableGroup(*this, GROUP_TEX_COORDS, set, __PRETTY_FUNCTION__);
}
template <typename T>
bool_t MeshSlice3D<T>::disableBones()
{
    // Once the channels are cleared, the bone getters give null and the skinning leaves this slice
    // out.
    return disableGroup(*this, GROUP_BONES, 0, __PRETTY_FUNCTION__);
}

template <typename T>
MeshSlice3DReserved<T>* MeshSlice3D<T>::getMeshSlice3DReserved() const
{
    return m_meshSlice3DReserved;
}

// The member definitions live in this source file, so the code for each scalar type has to be
// instantiated here; a further type would need a line of its own.
template class MeshSlice3D<float>;
template class MeshSlice3D<double>;

} // namespace qor
