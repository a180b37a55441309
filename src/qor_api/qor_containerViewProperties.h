// The properties of the container view element as one table, from which the element's members,
// their initial values, copies, file keys, variable paths and change flags are all expanded; and
// the six item states whose looks the element writes into the instances of its items.
//
// A property row is P(KIND, Name, name, GROUP, INITIAL): the kind of the value (below), the word of
// its accessors, the member and file-key name, the change flag that a variable-path write raises
// (dirty<GROUP>; NO_FLAG: the property cannot be set by path) and the initial value, a
// parenthesised expression (unused by the kinds that init_This leaves alone).
//
// Kinds: LIST (an object list with its by-reference flag), SCALAR (T), VECTOR (Vector2<T>), FLAG
// (bool_t), COUNT (uint32_t), COLOR (ColorRGBA<float> in both instances), FONT (FontDescription),
// GUID (an image GUID; zero until set, left alone by init_This), and the enumerations PATTERN,
// VIEW_MODE and TREE_VIEW_MODE (32-bit fields, one byte in files).
#ifndef QOR_API_CONTAINER_VIEW_PROPERTIES_H
#define QOR_API_CONTAINER_VIEW_PROPERTIES_H

#include "qor_api_projectTypes.h"

// The item states in look order: S(X, State, state, variable prefix, EXTRA, initial background).
// EXTRA names what a state has besides its colours and background: FONT for the normal state, the
// only one with a font, else NONE; the initial background is a function-like macro giving the
// colour.
#define QOR_CONTAINER_VIEW_STATES(S, X) \
    S(X, Item, item, "", FONT, QOR_CONTAINER_VIEW_WHITE) \
    S(X, ItemOutOfFocus, itemOutOfFocus, "OutOfFocus.", NONE, QOR_CONTAINER_VIEW_WHITE) \
    S(X, ItemMouseOn, itemMouseOn, "MouseOn.", NONE, QOR_CONTAINER_VIEW_WHITE) \
    S(X, ItemSelected, itemSelected, "Selected.", NONE, QOR_CONTAINER_VIEW_SELECTION_BLUE) \
    S(X, ItemSelectedOutOfFocus, itemSelectedOutOfFocus, "Selected.OutOfFocus.", NONE, \
      QOR_CONTAINER_VIEW_SELECTION_BLUE) \
    S(X, ItemSelectedMouseOn, itemSelectedMouseOn, "Selected.MouseOn.", NONE, QOR_CONTAINER_VIEW_SELECTION_BLUE)

#define QOR_CONTAINER_VIEW_WHITE() qor::ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f)
#define QOR_CONTAINER_VIEW_SELECTION_BLUE() qor::ColorRGBA<float>(153.0f / 255.0f, 201.0f / 255.0f, 239.0f / 255.0f, 1.0f)
#define QOR_CONTAINER_VIEW_BLACK() qor::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f)

#define QOR_CONTAINER_VIEW_EXTRA_ROWS_NONE(P, State, state)
#define QOR_CONTAINER_VIEW_EXTRA_ROWS_FONT(P, State, state) \
    P(FONT, State##TextFont, state##TextFont, State##TextFont, \
      (qor::FontDescription(qor::String("Liberation Sans"), 10.0f, 0, 0, 0, 0)))
#define QOR_CONTAINER_VIEW_EXTRA_GROUPS_NONE(G, State)
#define QOR_CONTAINER_VIEW_EXTRA_GROUPS_FONT(G, State) G(State##TextFont)

// The rows of one state, in file order.
#define QOR_CONTAINER_VIEW_STATE_PROPERTIES(P, State, state, prefix, EXTRA, BACKGROUND) \
    P(COLOR, State##TextColor, state##TextColor, State##TextColor, (QOR_CONTAINER_VIEW_BLACK())) \
    QOR_CONTAINER_VIEW_EXTRA_ROWS_##EXTRA(P, State, state) \
    P(COLOR, State##BackgroundColor, state##BackgroundColor, State##Background, (BACKGROUND())) \
    P(GUID, State##BackgroundImageGUID, state##BackgroundImageGUID, State##Background, ()) \
    P(COUNT, State##BackgroundSubImageID, state##BackgroundSubImageID, State##Background, (0)) \
    P(PATTERN, State##BackgroundType, state##BackgroundType, State##Background, (1))

// Every stored property in file-key order (44 keys).
#define QOR_CONTAINER_VIEW_PROPERTIES(P) \
    P(LIST, Columns, columns, ContainerResize, ()) \
    P(LIST, ViewItems, viewItems, ContainerResize, ()) \
    P(SCALAR, MarginLeft, marginLeft, ContainerResize, (0)) \
    P(SCALAR, MarginRight, marginRight, ContainerResize, (0)) \
    P(SCALAR, MarginTop, marginTop, ContainerResize, (0)) \
    P(SCALAR, MarginBottom, marginBottom, ContainerResize, (0)) \
    P(VECTOR, OffsetPosition, offsetPosition, NO_FLAG, (qor::Vector2<T>(0, 0))) \
    QOR_CONTAINER_VIEW_STATES(QOR_CONTAINER_VIEW_STATE_PROPERTIES, P) \
    P(FLAG, MarginNewline, marginNewline, ContainerResize, (0)) \
    P(SCALAR, MaxHorizontalSpace, maxHorizontalSpace, ContainerResize, (65536)) \
    P(COUNT, MaxHeightInRows, maxHeightInRows, ContainerResize, (0)) \
    P(FLAG, IrregularItems, irregularItems, ContainerResize, (0)) \
    P(VIEW_MODE, ViewMode, viewMode, ContainerResize, (1)) \
    P(TREE_VIEW_MODE, TreeViewMode, treeViewMode, ContainerResize, (0))

// The thirteen look groups in the order the looks are written, each with its change flag
// dirty<Group>: G(Group).
#define QOR_CONTAINER_VIEW_STATE_LOOK_GROUPS(G, State, state, prefix, EXTRA, BACKGROUND) \
    G(State##TextColor) \
    QOR_CONTAINER_VIEW_EXTRA_GROUPS_##EXTRA(G, State) \
    G(State##Background)
#define QOR_CONTAINER_VIEW_LOOK_GROUPS(G) QOR_CONTAINER_VIEW_STATES(QOR_CONTAINER_VIEW_STATE_LOOK_GROUPS, G)

// The layout results that variable paths read: R(name).
#define QOR_CONTAINER_VIEW_TEMP_SIZES(R) R(tempContainerSizeOnScreen) R(tempMaxContainerSize) R(tempAverageItemSize)

#endif
