// Registration of the object containers: allocators by class name and core table creators 8 to 103.
#include "qor_containerOfObjects.h"
#include "qor_containerOfObjectsHashMap.h"
#include "qor_containerOfObjectsMultiMap.h"
#include "qor_containerOfObjectsSortedMap.h"
#include "qor_containerOfObjectsTreeSortedMap.h"

#include "qor_stream.h"

namespace qor {

// The unkeyed container classes, (class, interface whose position creates it), in core table order.
#define QOR_UNKEYED_CONTAINER_CLASSES(X) \
    X(ArrayOfObjects, IArrayOfObjects) \
    X(TreeNodeArrayOfObjects, ITreeNodeArrayOfObjects) \
    X(ListOfObjects, IListOfObjects) \
    X(TreeNodeListOfObjects, ITreeNodeListOfObjects) \
    X(TreeNodeGUIDArrayOfObjects, ITreeNodeGUIDArrayOfObjects) \
    X(TreeNodeGUIDListOfObjects, ITreeNodeGUIDListOfObjects)

// The keyed families add their KeyedContainerKind here as they land, in core table order.
void coreRegisterContainerClasses()
{
#define QOR_REGISTER_CONTAINER_CLASS(Class, Interface) qor_addObjectAllocator<Class>();
    QOR_UNKEYED_CONTAINER_CLASSES(QOR_REGISTER_CONTAINER_CLASS)
#undef QOR_REGISTER_CONTAINER_CLASS
    KeyedContainerKind<HashMapOfObjects, IHashMapOfObjects, GuidKeyedContainerKeys>::registerAllocators();
    KeyedContainerKind<TreeNodeHashMapOfObjects, ITreeNodeHashMapOfObjects, KeyedContainerKeys>::registerAllocators();
    KeyedContainerKind<HashMultiMapOfObjects, IHashMultiMapOfObjects, KeyedContainerKeys>::registerAllocators();
    KeyedContainerKind<TreeNodeHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects,
                       KeyedContainerKeys>::registerAllocators();
    KeyedContainerKind<SortedMapOfObjects, ISortedMapOfObjects, GuidKeyedContainerKeys>::registerAllocators();
    KeyedContainerKind<TreeNodeSortedMapOfObjects, ITreeNodeSortedMapOfObjects, KeyedContainerKeys>::registerAllocators();
    KeyedContainerKind<TreeNodeGUIDHashMapOfObjects, ITreeNodeGUIDHashMapOfObjects,
                       KeyedContainerKeys>::registerAllocators();
    KeyedContainerKind<TreeNodeGUIDHashMultiMapOfObjects, ITreeNodeGUIDHashMultiMapOfObjects,
                       KeyedContainerKeys>::registerAllocators();
}

void coreSetContainerCreators(ModuleFunctionTable* table)
{
#define QOR_SET_CONTAINER_CREATOR(Class, Interface) setCoreCreator<Interface, Class>(table);
    QOR_UNKEYED_CONTAINER_CLASSES(QOR_SET_CONTAINER_CREATOR)
#undef QOR_SET_CONTAINER_CREATOR
    KeyedContainerKind<HashMapOfObjects, IHashMapOfObjects, GuidKeyedContainerKeys>::setCreators(table);
    KeyedContainerKind<TreeNodeHashMapOfObjects, ITreeNodeHashMapOfObjects, KeyedContainerKeys>::setCreators(table);
    KeyedContainerKind<HashMultiMapOfObjects, IHashMultiMapOfObjects, KeyedContainerKeys>::setCreators(table);
    KeyedContainerKind<TreeNodeHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects, KeyedContainerKeys>::setCreators(
        table);
    KeyedContainerKind<SortedMapOfObjects, ISortedMapOfObjects, GuidKeyedContainerKeys>::setCreators(table);
    KeyedContainerKind<TreeNodeSortedMapOfObjects, ITreeNodeSortedMapOfObjects, KeyedContainerKeys>::setCreators(table);
    KeyedContainerKind<TreeNodeGUIDHashMapOfObjects, ITreeNodeGUIDHashMapOfObjects, KeyedContainerKeys>::setCreators(
        table);
    KeyedContainerKind<TreeNodeGUIDHashMultiMapOfObjects, ITreeNodeGUIDHashMultiMapOfObjects,
                       KeyedContainerKeys>::setCreators(table);
}

} // namespace qor
