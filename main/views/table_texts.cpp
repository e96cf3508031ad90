/*
 * Keeps the built-in table texts together with each text's line number in the translation file.
 * BuiltinTableTexts converts the built-in texts from UTF-8 to cp1252. TranslatedTableTexts starts
 * from those and replaces the caption and each numbered message with the line the callback
 * returns. An entry numbered -1, or one whose line the callback returns null for, keeps its
 * built-in text.
 */
#include "main/views/table_texts.h"

#include "platform/cp1252.h"

namespace {
struct Entry {
    const char* utf8;
    int line;  // -1: never replaced
};
// The order follows the TableMsg indexes, for example entry 16 is Celsius; entry 2 has no TableMsg
// name.
const Entry kMessages[20] = {
    {"Data", 127},
    {"Hora", 196},
    {"Pena", 144},
    {"Título", 138},
    {"Nome do Arquivo", 197},
    {"Primeira Aquisição", 198},
    {"Última Aquisição", 199},
    {"Número de Intervalos Base", 200},
    {"seg", 201},
    {"Intervalo Base entre Aquisições", 202},
    {"Número de Série", 203},
    {"Versão de Firmware", 204},
    {"Pena Tipo de Entrada  TAG      Unid.Eng Multipl. Lim.Inf. Lim.Sup.", 205},
    {"---  ---------------  -------- -------- -------  -------  -------", -1},
    {"Não é possível apresentar todas as aquisições do intervalo selecionado no gráfico.", 261},
    {"Atenção", 163},
    {"ºC", -1},
    {"ºF", -1},
    {"O intervalo selecionado no gráfico não possui aquisições.", 278},
    {"Os arquivos abertos são de versões diferentes. Nem todas as tabelas de dados podem ser apresentadas na "
     "mesma janela.",
     299},
};
constexpr int kCaptionLine = 195;
}  // namespace

TableTexts BuiltinTableTexts() {
    TableTexts texts;
    texts.Caption = "Lista de Dados";
    for (std::size_t i = 0; i < 20; ++i)
        texts.Messages[i] = Cp1252::FromUtf8(kMessages[i].utf8);
    return texts;
}

TableTexts TranslatedTableTexts(const std::function<const std::string*(int)>& line) {
    TableTexts texts = BuiltinTableTexts();
    // Translated lines are taken exactly as the callback gives them, without conversion.
    if (const std::string* caption = line(kCaptionLine))
        texts.Caption = *caption;
    for (std::size_t i = 0; i < 20; ++i)
        if (kMessages[i].line >= 0)
            if (const std::string* text = line(kMessages[i].line))
                texts.Messages[i] = *text;
    return texts;
}
