// The module's texts in German, French, Spanish, Italian and Portuguese
// (Brazil) from the catalogues built into the build tree's data directory.
// Runs in the de_DE.UTF-8 locale; LANGUAGE picks the catalogue.
#include <clocale>
#include <cstdlib>

#include "landscapes_fixture.h"
#include "message_dialogs.h"

namespace {

struct Texts {
    const char* language;
    const char* about;
    const char* check_item;
    const char* class_name;
    const char* about_text;
};

class TranslationTest : public LandscapesTest, public ::testing::WithParamInterface<Texts> {
protected:
    void SetUp() override
    {
        ASSERT_NE(setlocale(LC_MESSAGES, nullptr), nullptr);
        ASSERT_STRNE(setlocale(LC_MESSAGES, nullptr), "C") << "the de_DE.UTF-8 locale is missing (scripts/deps.sh)";
        setenv("LANGUAGE", GetParam().language, 1);
        LandscapesTest::SetUp();
    }
};

TEST_P(TranslationTest, LabelsAndClassNameComeFromTheModulesDomain)
{
    make_window();
    tool->gettext_set();  // the host makes the domain current before set-up
    object->On_Init();
    host.init_ui[0].first(&window, host.init_ui[0].second);
    EXPECT_EQ(menu_labels(plugin_menu), std::vector<std::string>{GetParam().about});
    EXPECT_EQ(menu_labels(display_menu), std::vector<std::string>{GetParam().check_item});
    GString* name = tool->Get_My_ClassName();
    EXPECT_STREQ(name->str, GetParam().class_name);
    g_string_free(name, TRUE);
}

TEST_P(TranslationTest, AboutBoxIsTranslatedAfterAnotherDomainWasMadeCurrent)
{
    init_ui();
    textdomain("ravoni");
    std::vector<SeenDialog> seen = activate_and_close_dialogs(GTK_MENU_ITEM(menu_child(plugin_menu, 0)));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, GetParam().about_text);
    EXPECT_EQ(seen[0].title, GetParam().check_item);  // the tool's name
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationTest,
    ::testing::Values(
        Texts{"de", "Über das Werkzeug-PlugIn - Landschaften", "Landschaften", "Landschaften",
              "Werkzeug-PlugIn für Vemar - Zeichnet in der Horizontansicht eine Landschaft rings um den Horizont"},
        Texts{"fr", "À propos du PlugIn outil - Paysages", "Paysages", "paysages",
              "PlugIn outil pour Vemar - Dessine un paysage tout autour de l'horizon dans la vue horizontale"},
        Texts{"es", "Acerca del PlugIn de herramienta - Paisajes", "Paisajes", "paisajes",
              "PlugIn de herramienta para Vemar - Dibuja un paisaje alrededor del horizonte en la vista horizontal"},
        Texts{"it", "Informazioni sul PlugIn strumento - Paesaggi", "Paesaggi", "paesaggi",
              "PlugIn strumento per Vemar - Disegna un paesaggio tutto intorno all'orizzonte nella vista orizzontale"},
        Texts{"pt_BR", "Sobre o PlugIn de ferramenta - Paisagens", "Paisagens", "paisagens",
              "PlugIn de ferramenta para o Vemar - Desenha uma paisagem ao redor do horizonte na vista horizontal"}),
    [](const ::testing::TestParamInfo<Texts>& info) { return std::string(info.param.language); });

// A translation holding conversions must reach the box as plain text: read
// as a format, "%s" and "%n" would read and write through stray pointers.
TEST_F(LandscapesTest, AboutTextWithPercentSignsIsShownAsItIs)
{
    setenv("LANGUAGE", "de", 1);
    paths.data_dir = PERCENT_CATALOGUE_DATA_DIR;
    init_ui();
    std::vector<SeenDialog> seen = activate_and_close_dialogs(GTK_MENU_ITEM(menu_child(plugin_menu, 0)));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "100 % Landschaft: %s %n %d");
}

}  // namespace
