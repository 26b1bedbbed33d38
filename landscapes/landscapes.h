// The landscape tool plug-in object and the module's globals.
//
// VemarToolLandscapes adds no data: its state is the base members the host
// fills and the module globals below (namespace landscapes, so that they
// never meet another module's); the operations it does nothing in are the
// kit's. It paints a panorama band and a ground
// band around the observer in the horizontal sky view while the "Landscapes"
// check item is on; the on/off choice lives in the host's settings store
// under "landscapes_show" as the text of a decimal long ("0" or "1").
// The GTK callbacks reach the object only through p_instance.
#ifndef LANDSCAPES_LANDSCAPES_H
#define LANDSCAPES_LANDSCAPES_H

#include "kit/no_op_operations.h"
#include "vemar_plugin.h"

class VemarToolLandscapes final : public vemar_kit::NoOpToolOperations {
public:
    void gettext_set() override;
    void Add_PopUp_Menu(long index, GtkWidget* menu) override;
    GString* Get_My_ClassName() override;
    void On_Init() override;
    void On_Exit() override;
    void On_InitGL() override;
    void On_Paint(my_time* time, ViewMode mode, bool draw) override;
    void Get_Info(my_time* time, long index, star_object_info* info) override;
};

namespace landscapes {

extern VemarToolLandscapes* p_instance;

// The text domain of this module, bound to <data_dir>locale.
extern const char landscapes_text_domain[];

// Menu commands handed as user data to the "activate" handler, which tells
// them apart by the address of these very arrays.
extern const char landscapes_command_about[];  // "About"
extern const char landscapes_command_show[];   // "landscapes_show"

// The landscape is painted only while this is true; starts false.
extern bool landscapes_show;
// The "Landscapes" check item, made by callback_init_ui; null before.
extern GtkWidget* landscapes_show_item;

// GTK side: the UI-init callback (user_data: the plug-in's own menu shell)
// and the "activate" handler of all three menu items.
void callback_init_ui(window_elements_t* elements, void* user_data);
void VemarToolLandscapes_callback_menu(GtkMenuItem* item, char* user_data);

// Settings: the stored text of "landscapes_show" sets the check item (whose
// "activate" signal sets the flag; a text that is not a number is named on
// the console and leaves it off); the save stores the flag as "0" or "1".
void landscapes_config_load();
void landscapes_config_save();

}  // namespace landscapes

// The number a stored text begins with, read as a decimal long after
// leading blanks (what follows the digits is ignored): false, *number
// untouched, when there is none; LONG_MAX or LONG_MIN when it is out of
// range (still not zero, so still "on").
bool landscapes_parse_setting(const char* text, long* number);

#endif
