/*
 * Turns the error text of the database engine into a message in Portuguese for the operator.
 * Causas holds the known causes, each with the fragments of engine text that point to it.
 * CausaEmPortugues returns the text of the first cause that has a fragment in the engine text,
 * inserting the database file name where the message has a place for it. FalhaDoMotor builds the
 * Falha from that message, falls back on the raw engine text when no cause matches, and always
 * attaches the raw text as details.
 */
#include "db/CausasDoBanco.h"

#include <QList>

namespace Sql {

namespace {

struct Causa {
    QList<QLatin1String> marcas; // any of them in the engine's text
    QString texto;               // %1: " <database file>" when known, else nothing
};

// In the order they are tried: the engine's text of a lost connection can also name a file.
const QList<Causa> &Causas()
{
    // The list is built once, on the first call. Fragments are matched case-sensitively, which is
    // why some appear in two spellings.
    static const QList<Causa> causas = {
        {{QLatin1String("Error reading data from the connection"),
          QLatin1String("Error writing data to the connection"), QLatin1String("connection lost"),
          QLatin1String("Connection lost"), QLatin1String("Connection shutdown"),
          QLatin1String("connection shutdown"),
          // what the client says of a cursor whose server went away in the middle of its rows
          QLatin1String("request synchronization error")},
         QStringLiteral(
             "A conexão com o servidor do banco de dados caiu; o que a operação fazia foi desfeito. "
             "Verifique a rede e o servidor e faça a operação de novo.")},
        {{QLatin1String("Unable to complete network request"),
          QLatin1String("Failed to establish a connection"), QLatin1String("Connection refused")},
         QStringLiteral("O servidor do banco de dados não respondeu. Verifique se ele está ligado e se este "
                        "computador alcança a rede dele.")},
        {{QLatin1String("user name and password are not defined")},
         QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha (ISC_USER e ISC_PASSWORD, "
                        "quando definidos, valem sobre os do programa).")},
        {{QLatin1String("No such file or directory")},
         QStringLiteral("O arquivo do banco de dados%1 não foi encontrado. Verifique o caminho do banco.")},
        {{QLatin1String("Permission denied")},
         QStringLiteral("Sem permissão para abrir o arquivo do banco de dados%1.")},
        {{QLatin1String("No space left on device")},
         QStringLiteral(
             "Não há espaço no disco do banco de dados. Libere espaço no disco do servidor e faça a "
             "operação de novo.")},
        {{QLatin1String("Database already opened with engine instance"), QLatin1String("\"lock\" operation"),
          QLatin1String("Device or resource busy")},
         QStringLiteral(
             "O arquivo do banco de dados%1 está aberto por outro programa neste computador (o sistema "
             "da folha, outra cópia do e-Contas). Feche-o, ou use o endereço do servidor do banco, e "
             "tente de novo.")},
        {{QLatin1String("is not a valid database"), QLatin1String("File size is less than expected"),
          QLatin1String("unsupported on-disk structure")},
         QStringLiteral(
             "O arquivo%1 não é um banco de dados Firebird que este programa possa abrir. Verifique o "
             "caminho do banco.")},
    };
    return causas;
}

} // namespace

QString CausaEmPortugues(const QString &textoDoMotor, const QString &banco)
{
    // For example, banco "folha.fdb" gives " folha.fdb", so the message reads "...banco de dados
    // folha.fdb não foi encontrado". An empty name leaves "...banco de dados não foi encontrado".
    const QString arquivo = banco.isEmpty() ? QString() : QLatin1Char(' ') + banco;
    for (const Causa &c : Causas())
        for (const QLatin1String &marca : c.marcas)
            if (textoDoMotor.contains(marca))
                return c.texto.contains(QLatin1String("%1")) ? c.texto.arg(arquivo) : c.texto;
    // When no fragment matches, the result is an empty string.
    return {};
}

Falha FalhaDoMotor(const QString &textoDoMotor, const QString &comando, const QVariantList &valores)
{
    const QString causa = CausaEmPortugues(textoDoMotor);
    // The message is the Portuguese cause when one matched, and the raw engine text otherwise; the
    // raw text is kept as details in both cases.
    Falha falha(causa.isEmpty() ? textoDoMotor : causa, comando, valores);
    falha.comDetalhes(textoDoMotor);
    return falha;
}

} // namespace Sql
