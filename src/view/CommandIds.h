#pragma once

// Command ids of the main menu and the toolbars. The editor's own commands
// keep the numbers the diagrams' users and their macros know; the framework's
// standard commands take the values of the usual framework ids, and commands
// that are new in this editor live from 34000 on.

// Framework commands: file, printing, window parts, about.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// Tools (the view's tool state machine).
constexpr int ID_TOOL_ENTITY = 32771;
constexpr int ID_TOOL_SIMPLE = 32772;
constexpr int ID_TOOL_PAGE_REF = 32775;
constexpr int ID_TOOL_MANDATORY_ATTR = 32801;
constexpr int ID_TOOL_OPTIONAL_ATTR = 32802;
constexpr int ID_TOOL_INHERIT = 32803;
constexpr int ID_TOOL_ADD_NODE = 32804;
constexpr int ID_TOOL_DELETE_NODE = 32805;
constexpr int ID_TOOL_ONEOF = 32806;
constexpr int ID_TOOL_CONSTRUCT = 32973;
constexpr int ID_TOOL_DEFINED_TYPE = 32976;
constexpr int ID_TOOL_BREAK_LINK = 32979;   // "Разорвать связь": the join tool
constexpr int ID_TOOL_RESTORE_LINK = 32980; // "Восстановить связь": the split tool
constexpr int ID_TOOL_NOTE = 32996;

// Zoom.
constexpr int ID_ZOOM_OUT = 32773;
constexpr int ID_ZOOM_IN = 32774;
constexpr int ID_ZOOM_FIT_WINDOW = 32779;
constexpr int ID_ZOOM_FRAGMENT = 32781;
constexpr int ID_ZOOM_ALL_OBJECTS = 32782;
constexpr int ID_ZOOM_DEFAULT = 32982;

// Display options and program-wide modes.
constexpr int ID_ORTHOGONAL_MODE = 32793; // menu "Ортогональные соединители"
constexpr int ID_ORTHOGONAL_ONLY = 32994; // toolbar "Только ортогональные линии", same effect
constexpr int ID_AUTO_DISTRIBUTE = 32843;
constexpr int ID_SHOW_OBJ_ID = 32861;
constexpr int ID_SHOW_PAGE_NUM = 32987;
constexpr int ID_NEW_SELECT_FRAME_STYLE = 33006;
constexpr int ID_NEW_SELECT_COLOR = 33008;
constexpr int ID_HIGHLIGHT_ITEM = 33010;
constexpr int ID_DYNAMIC_SELECTION = 33012;
constexpr int ID_SHOW_OBJECT_DESCR = 33015;
constexpr int ID_SHOW_OBJECT_NAME = 33016;

// Selection, properties, colours, undo.
constexpr int ID_SELECT_ALL = 32985;
constexpr int ID_PROPERTIES = 32986;
constexpr int ID_EDIT_UNDO = 32990;
constexpr int ID_EDIT_REDO = 34001;
constexpr int ID_OBJECT_COLOUR = 32993;
constexpr int ID_COPY_PICTURE = 32995;

// Page-reference navigation.
constexpr int ID_GO_TO_LINK = 32989;
constexpr int ID_GO_BACK = 33000;
constexpr int ID_GO_TO_PAGE = 34002;

// Alignment and distribution.
constexpr int ID_ALIGN_TOP = 32828;
constexpr int ID_HEIGHT_SIMPLE = 32830;
constexpr int ID_HEIGHT_PAGE_REF = 32831;
constexpr int ID_ALIGN_LEFT = 32832;
constexpr int ID_ALIGN_RIGHT = 32833;
constexpr int ID_ALIGN_BOTTOM = 32834;
constexpr int ID_DISTRIBUTE_HORIZONTALLY = 32835;
constexpr int ID_DISTRIBUTE_VERTICALLY = 32836;
constexpr int ID_SAME_WIDTH = 32837;
constexpr int ID_SAME_HEIGHT = 32838;
constexpr int ID_SAME_SIZE = 32839;
constexpr int ID_VIEW_ALIGN_BAR = 34003; // "Панель выравнивания"

// Search, identifiers, groups, settings.
constexpr int ID_VIEW_SETTINGS = 32819;
constexpr int ID_IDENTIFIERS = 32821;
constexpr int ID_SEARCH_ENTITIES = 32823;
constexpr int ID_GROUPS = 32999;
constexpr int ID_SEARCH_ATTRIBUTES = 33002;
constexpr int ID_SCHEMA_NAME = 34004;    // "Параметры схемы"
constexpr int ID_PAGE_SETUP = 34005;     // "Настройки страницы"
constexpr int ID_CONVERT_COORDS = 34006; // "Конвертировать координаты"
constexpr int ID_COMPLEX_TYPES = 34007;  // "Комплексные типы DICT"

// Exports, imports and the commands kept from older versions.
constexpr int ID_EXPORT_EXPRESS = 34010;
constexpr int ID_EXPORT_DICT = 34011;
constexpr int ID_EXPORT_HTML = 34012;
constexpr int ID_SAVE_TO_DB = 34013; // "Сохранить в файл БД": no handler
constexpr int ID_IMPORT_QKT = 34014;
constexpr int ID_DICT_LOAD_REFERENCE = 34015;
constexpr int ID_DICT_SHOW_LOST = 34016;
constexpr int ID_IMPORT_EXPRESS = 34017;
