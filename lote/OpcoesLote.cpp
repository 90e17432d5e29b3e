/*
 * Defines the single instances of every batch option that the verb table refers to, and builds
 * usage text from them. A verb marks an option as mandatory through exigidaNoVerbo, which works on
 * a copy, so the shared instance and the other verbs' entries stay optional.
 */
#include "lote/OpcoesLote.h"

namespace Opcao {
const OpcaoLote Json{.nome = QStringLiteral("--json")};
const OpcaoLote Sim{.nome = QStringLiteral("--sim")};
const OpcaoLote DataPagamento{.nome = QStringLiteral("--data-pagamento"),
                              .valor = QStringLiteral("DD/MM/AAAA")};
const OpcaoLote VersaoArquivo{.nome = QStringLiteral("--versao"), .valor = QStringLiteral("TEXTO")};
const OpcaoLote Enviar{.nome = QStringLiteral("--enviar"), .valor = QStringLiteral("AC1,AC2")};
const OpcaoLote Anterior{.nome = QStringLiteral("--anterior"), .valor = QStringLiteral("MMYYYY")};
const OpcaoLote Limite{.nome = QStringLiteral("--limite"), .valor = QStringLiteral("PCT")};
const OpcaoLote Csv{.nome = QStringLiteral("--csv"), .valor = QStringLiteral("ARQUIVO")};
const OpcaoLote Pdf{.nome = QStringLiteral("--pdf"), .valor = QStringLiteral("ARQUIVO")};
const OpcaoLote Data{.nome = QStringLiteral("--data"), .valor = QStringLiteral("DD/MM/AAAA")};
const OpcaoLote Silencioso{.nome = QStringLiteral("--silencioso")};
const OpcaoLote Detalhes{.nome = QStringLiteral("--detalhes")};
} // namespace Opcao

OpcaoLote OpcaoLote::exigidaNoVerbo() const
{
    OpcaoLote o = *this;
    o.exigida = true;
    return o;
}

QString OpcaoLote::uso() const
{
    // Only options that take a value get a space and their placeholder, e.g. "--csv ARQUIVO"; a
    // flag shows just its name.
    const QString texto = temValor() ? nome + QLatin1Char(' ') + valor : nome;
    // Mandatory options appear bare and the rest in brackets: Sim.uso() gives "[--sim]",
    // Sim.exigidaNoVerbo().uso() gives "--sim".
    return exigida ? texto : QLatin1Char('[') + texto + QLatin1Char(']');
}
