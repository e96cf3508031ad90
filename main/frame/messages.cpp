/*
 * Builds the main window's built-in message table once, from pairs of index and UTF-8 text,
 * converting each text to cp1252 bytes. Indexes run from 1 to 90, inside the 92 slots of the
 * table. Slots with no pair stay empty strings: 0, 11, 31, 32, 35 to 37, 49, 75 and 91. Besides
 * messages and file filters, the pairs hold registry key paths, value names and INI section names.
 * Entries 33 and 51 carry the same key text.
 */
#include "main/frame/messages.h"

#include "platform/cp1252.h"

#include <utility>

namespace {

// Index and text (UTF-8 here, stored as cp1252).
constexpr std::pair<int, const char*> kBuiltin[] = {
    {1, "Arquivo não existe!"},
    {2, "Monitoração Plotmira (*.mon)|*.mon"},
    {3, "Arquivo Histórico Plotmira (*.hst)|*.hst"},
    {4, "Selecione um gráfico de arquivo ou coleta!"},
    {5, "Importação de arquivo ainda não implementada!"},
    {6, "Informações Gerais"},
    {7, "Esta janela não pode ser impressa!"},
    {8, "Não há janela para imprimir!"},
    {9, "Configuração de Penas"},
    {10, "Não há gráficos de arquivo abertos!"},
    {12, "Esta janela não pode ser copiada!"},
    {13, "Não há janela para copiar!"},
    {14, "Devem haver 2 gráficos de arquivo abertos para executar a Sobreposição!"},
    {15, "Não é possível realizar a Sobreposição com mais de 2 gráficos de arquivo abertos! Deixe apenas 2 gráficos!"},
    {16, "A janela do gráfico de arquivo deve estar selecionada para realizar a Sobreposição!"},
    {17, "Gráficos juntos somam mais de 16 Penas. Não é possível realizar a Sobreposição!"},
    {18, "Os gráficos possuem intervalos de aquisição diferentes. Não é possível realizar a Sobreposição!"},
    {19, "Forneça o Título do Gráfico de Sobreposição:"},
    {20, "Gráfico Sobreposição "},
    {21, "Devem haver 2 gráficos de arquivo abertos para executar a Junção!"},
    {22, "Não é possível realizar a Junção com mais de 2 gráficos de arquivo abertos! Deixe apenas 2 gráficos!"},
    {23, "A janela do gráfico de arquivo deve estar selecionada para realizar a Junção!"},
    {24, "Gráficos juntos somam mais de 16 Penas. Não é possível realizar a Junção!"},
    {25, "Gráficos se cruzam no horário. Não é possível realizar a Junção!"},
    {26, "Forneça o Título do Gráfico de Junção:"},
    {27, "Gráfico Junção "},
    {28, "Arquivo "},
    {29, " não existe!"},
    {30, "Erro de comunicação Código "},
    {33, "\\Software\\Kelvane\\Plotmira"},
    {34, "Nenhum"},
    {38, "O número máximo de Gráficos de monitoração que podem ser abertos é 8(oito)!"},
    {39, "Monitoração "},
    {40, "Abrir Arquivo"},
    {41, "Salvar Arquivo"},
    {42, "Salvar Arquivo Como"},
    {43, "Exportar para"},
    {44, "Arquivo Texto (*.txt)|*.txt"},
    {45, "Coleta"},
    {46, "Lendo 1ª parte Configuração"},
    {47, "Lendo 2ª parte Configuração"},
    {48, "Coletando as aquisições"},
    {50, "---  ---------- ----------  -------  -------  -------  -------  -------  -------  -------  -------"},
    {51, "\\Software\\Kelvane\\Plotmira"},
    {52, "Settings"},
    {53, "Preferencias"},
    {54, "Grafico"},
    {55, "Grid"},
    {56, "Escala"},
    {57, "Debug"},
    {58, "Enabled"},
    {59, "\\Software\\Kelvane\\Plotmira\\Settings"},
    {60, "Communication"},
    {61, "Port"},
    {62, "Baud"},
    {63, "Timeout"},
    {64, "Address"},
    {65, "Device"},
    {66, "Label"},
    {67, "Preferences"},
    {68, "Graph"},
    {69, "Scale"},
    {70, "Atenção"},
    {71, "Erro ao salvar configurações !"},
    {72, "Não é possível abrir mais de um arquivo de Monitoração (.mon)."},
    {73, "\\Software\\Kelvane\\Plotmira\\Configurator"},
    {74, "Window Size"},
    {76, "Arquivo XLS (*.xls)|*.xls"},
    {77, "Selecione uma janela com a tabela de coletas!"},
    {78, "Constantes"},
    {79, "Constante"},
    {80, "Valor"},
    {81, "Alta"},
    {82, "Baixa"},
    {83, "Habilita Constante"},
    {84, "Cor"},
    {85, "Linha Pontilhada"},
    {86, "Largura"},
    {87, "Configuração das Constantes"},
    {88, "AutoComm"},
    {89, "Parity"},
    {90, "Gráficos incompatíveis para realizar junção ou sobreposição"},
};

MessageTable MakeTable() {
    // std::array default-constructs every string, so each index that kBuiltin skips keeps an empty
    // text.
    MessageTable table;
    for (const auto& [index, text] : kBuiltin)
        table[index] = Cp1252::FromUtf8(text);
    // Each index written here comes from kBuiltin and lies below kMessageCount, which keeps the
    // unchecked operator[] inside the array.
    return table;
}

}  // namespace

const MessageTable& BuiltinMessages() {
    // The function-local static is built on the first call, and C++ makes that initialization
    // thread-safe. Every later call returns the same const table, so a caller that translates must
    // work on a copy, as TranslatedMessages does.
    static const MessageTable table = MakeTable();
    return table;
}
