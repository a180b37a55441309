/*
 * Gives list items the look of a tree parent and gives the list view a tree behaviour that the
 * skin receives as a mode number. Both classes do their own small step and leave the rest to the
 * list classes they derive from. For the view, m_treeBehavior is the one stored value: the setter,
 * copying and reading change it, and writeTreeViewMode passes it to the skin. Copying and reading
 * write no variable themselves, so the skin follows them only once the aspect is updated.
 */
#include "qor_treeView.h"

#include "qor_constantNameMap.h"
#include "qor_elementFields.h"
#include "qor_guiEnumerationNames.h"
#include "qor_guiLevelFrame.h"

namespace qor {

namespace {

namespace keys {
// Of these names only treeBehavior is used as a key of the serialized data; the next is an aspect
// variable and the last four are features of a row's skin.
QOR_SERIALIZED_KEY(treeBehavior, "treeBehavior")
QOR_SERIALIZED_KEY(treeViewMode, "ContainerView.TreeViewMode")
QOR_SERIALIZED_KEY(parentOpen, "ParentOpen")
QOR_SERIALIZED_KEY(parentClosed, "ParentClosed")
QOR_SERIALIZED_KEY(parent, "Parent")
QOR_SERIALIZED_KEY(normal, "Normal")
} // namespace keys

// Serves as a set of names: the 0 stored with the entry carries no meaning. The map is created
// once and never freed, so the returned reference stays valid until the program ends.
const ConstantNameMap<unsigned char>& treeViewAspectVariables()
{
    static const ConstantNameMap<unsigned char>::Entry entries[] = {{"ContainerView.TreeViewMode", 0}};
    static const ConstantNameMap<unsigned char>& names = *new ConstantNameMap<unsigned char>(entries);
    return names;
}

} // namespace

// ---- the item

QOR_DEFINE_GUI_COMPANION_COPY(TreeItem2D, ITreeItem2D)
QOR_DEFINE_GUI_LEVEL_FRAME(TreeItem2D, ListItem2D<T>, ITreeItem2D, QOR_TREE_ITEM_2D_CLASS_GUID, m_treeItem2DReserved)
QOR_DEFINE_GUI_MEMBERLESS_ITEM_LEVEL(TreeItem2D, ListItem2D<T>)

// The feature first; the list item's pass selects states only, so it stands.
template <typename T>
bool_t TreeItem2D<T>::copyVariablesToInstanceElement(IElement* element) const
{
    // With a clean top-level object the row is left as it is, the list item's pass included, and
    // the call still counts as a success.
    if (!this->getTLIObject()->isDirty()) return 1;
    IButtonWidget2D<T>* button = this->asButton(element);
    if (button != nullptr && this->getNodes() != nullptr) {
        // Only the first choice depends on the opened flag. For a closed parent "ParentClosed" is
        // tried; a zero result leads to "Parent", and another zero to "Normal", whose own result
        // is ignored.
        const String& opened = this->isOpened() ? keys::parentOpen() : keys::parentClosed();
        if (!button->selectAspectFeature(opened) && !button->selectAspectFeature(keys::parent()))
            button->selectAspectFeature(keys::normal());
    }
    return ListItem2D<T>::copyVariablesToInstanceElement(element);
}

template <typename T>
TreeItem2DReserved<T>* TreeItem2D<T>::getTreeItem2DReserved() const
{
    return m_treeItem2DReserved;
}

// ---- the view

QOR_DEFINE_GUI_COMPANION_COPY(TreeViewWidget2D, ITreeViewWidget2D)
QOR_DEFINE_GUI_LEVEL_FRAME(TreeViewWidget2D, ListViewWidget2D<T>, ITreeViewWidget2D, QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID,
                           m_treeViewWidget2DReserved)
QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, TreeViewWidget2D<T>, ListViewWidget2D<T>)

template <typename T>
void TreeViewWidget2D<T>::init_This()
{
    m_treeBehavior = TreeViewWidget2DBehaviorEnum::INDENTATION;
}

// Empty because the behaviour is a plain enum, but the level macro in the header declares this
// function for the class.
template <typename T>
void TreeViewWidget2D<T>::release_This()
{
}

template <typename T>
void TreeViewWidget2D<T>::copy_Backwards(const TreeViewWidget2D<T>* p_src)
{
    // Must stay ahead of the base copy and the member access, which both rely on a valid source.
    assertCopySource(p_src);
    ListViewWidget2D<T>::copy_Backwards(p_src);
    m_treeBehavior = p_src->m_treeBehavior;
}

template <typename T>
bool_t TreeViewWidget2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The list view's fields come first in the data, in the same order as in
    // writeSerialized_Backwards; changing one side alone would break reading.
    if (!ListViewWidget2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return reader(keys::treeBehavior(),
                  element_fields::enumeration(m_treeBehavior, &constantMapCallbackTreeViewWidget2DBehaviorEnum));
}

template <typename T>
bool_t TreeViewWidget2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                      bool_t headerPass, bool_t& headerFlag)
{
    // The same passes and header flag go to the base and then to this level's writer, so the flag
    // carries over from one to the other.
    if (!ListViewWidget2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return writer(keys::treeBehavior(),
                  element_fields::enumeration(m_treeBehavior, &constantMapCallbackTreeViewWidget2DBehaviorEnum));
}

QOR_DEFINE_GUI_VIEW_WRITE_PASSES(TreeViewWidget2D)

template <typename T>
TreeViewWidget2DBehaviorEnum TreeViewWidget2D<T>::getTreeBehavior() const
{
    return m_treeBehavior;
}

template <typename T>
void TreeViewWidget2D<T>::setTreeBehavior(TreeViewWidget2DBehaviorEnum behavior)
{
    // writeTreeViewMode has no lock test of its own; here the result of storeProperty alone
    // decides whether the variable is written.
    if (this->storeProperty(m_treeBehavior, behavior)) writeTreeViewMode();
}

// The container view's tree modes: 2 for EXPLORER, 1 (INDENTATION) for every other value.
template <typename T>
void TreeViewWidget2D<T>::writeTreeViewMode()
{
    this->self()->setAspectVariableValueInt32(keys::treeViewMode(),
                                              m_treeBehavior == TreeViewWidget2DBehaviorEnum::EXPLORER ? 2 : 1);
}

template <typename T>
void TreeViewWidget2D<T>::updateTreeViewAspect()
{
    // The lock is tested here rather than in writeTreeViewMode, so a full update leaves the
    // variable alone while the variables are locked.
    if (!this->self()->areAspectVariablesLocked()) writeTreeViewMode();
}

template <typename T>
void TreeViewWidget2D<T>::updateUnfoldedAspect()
{
    // The list view's variables are written first, then the one this level adds.
    ListViewWidget2D<T>::updateUnfoldedAspect();
    updateTreeViewAspect();
}

template <typename T>
bool_t TreeViewWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    // A name known to the list view is settled here; otherwise this level's single name decides.
    if (ListViewWidget2D<T>::isAspectVariableAlreadyStored(name)) return 1;
    String key(name);
    unsigned char value = 0;
    // Only whether the name is found matters; the converted value is dropped.
    return treeViewAspectVariables().convert(key, value, 1);
}

template <typename T>
TreeViewWidget2DReserved<T>* TreeViewWidget2D<T>::getTreeViewWidget2DReserved() const
{
    return m_treeViewWidget2DReserved;
}

// The header declares these eight instances extern, so the member definitions in this file are
// compiled here for float and double only.
template class TreeItem2DCompanion<float>;
template class TreeItem2DCompanion<double>;
template class TreeItem2D<float>;
template class TreeItem2D<double>;
template class TreeViewWidget2DCompanion<float>;
template class TreeViewWidget2DCompanion<double>;
template class TreeViewWidget2D<float>;
template class TreeViewWidget2D<double>;

} // namespace qor
