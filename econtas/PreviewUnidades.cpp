#include "econtas/PreviewUnidades.h"

#include "common/uUtil.h"
#include "econtas/ComandosPreviews.h"
#include "econtas/EstadoEcontas.h"

#include <QSet>

namespace {

// The two first columns and, when UNIDADE_ORCAMENTARIA knows the unit, its description.
QStringList linhaComDescricao(const QString &primeira, const QString &unidade, RowSet &pUnidades)
{
    QStringList colunas = {primeira, unidade};
    if (pUnidades.aberto() && pUnidades.locate({QStringLiteral("CODIGO_UNIDADE")}, {unidade}))
        colunas << pUnidades.texto(QStringLiteral("DESCRICAO_UNIDADE"));
    return colunas;
}

} // namespace

TListaUnidades ListarUnidadesGestoras(const QString &pMes, RowSet &pUnidades)
{
    RowSet consulta = TComandosSql::ConsultaUnidadesGestoras(pMes);
    TListaUnidades lista;
    // The statement pairs a secretariat with its own unit and with the client's: each unit once, the
    // first pair in the statement's order, and the total counts units.
    QSet<QString> listadas;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const QString unidade = consulta.texto(QStringLiteral("CODUNDGESTOR"));
        // The engine compares codes with their trailing blanks ignored: so does this.
        QString chave = unidade;
        while (chave.endsWith(QLatin1Char(' ')))
            chave.chop(1);
        if (listadas.contains(chave))
            continue;
        listadas.insert(chave);
        lista.linhas << linhaComDescricao(FormataCNPJ(consulta.texto(QStringLiteral("CNPJ"))), unidade,
                                          pUnidades);
    }
    lista.status = TotalUnidadesGestoras + QString::number(lista.linhas.size());
    return lista;
}

TListaUnidades ListarUnidadesOrcamentarias(const QString &pSqlPadrao, RowSet &pUnidades)
{
    RowSet consulta = TComandosSql::ConsultaUnidadesOrcamentarias(pSqlPadrao);
    TListaUnidades lista;
    for (consulta.first(); !consulta.eof(); consulta.next())
        lista.linhas << linhaComDescricao(consulta.texto(QStringLiteral("CODUNDGESTOR")),
                                          consulta.texto(QStringLiteral("CODUNDORCA")), pUnidades);
    lista.status = TotalUnidadesOrcamentarias + QString::number(consulta.recordCount());
    return lista;
}

bool ValidarMesParaVisualizacao(const TEstadoEcontas &estado)
{
    if (estado.mesSelecionado)
        return true;
    MensagemInformacao(MensagemSemMesParaVisualizacao);
    return false;
}
