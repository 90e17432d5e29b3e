#include "FasesBench.h"

#include "ConsultasBench.h"
#include "PisoBench.h"
#include "dominio/Competencia.h"

#include "common/Falha.h"
#include "common/Operador.h"
#include "common/Progresso.h"
#include "conferencia/Conferencia.h"
#include "criticas/ExecucaoCriticas.h"
#include "db/RowSet.h"
#include "export/ExportacaoEcontas.h"
#include "generation/Geracao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

struct ConteudoPasta {
    qint64 bytes = 0;
    qint64 linhas = 0;
};

ConteudoPasta conteudo(const QString &pasta)
{
    ConteudoPasta c;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile arquivo(it.next());
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QByteArray dados = arquivo.readAll();
        c.bytes += dados.size();
        c.linhas += dados.count('\n');
    }
    return c;
}

// What the summary adds to an export: reading it (from its status to the next) and, once the files are
// in place, drawing its PDF and writing it with the manifest (from its second status to the end).
double segundosDoResumo(const QList<QPair<QString, double>> &statuses, double fim)
{
    double segundos = 0;
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        if (statuses[i].first == StatusDaConferencia() && i + 1 < statuses.size())
            segundos += statuses[i + 1].second - statuses[i].second;
        if (statuses[i].first == StatusDoResumo())
            segundos += fim - statuses[i].second;
    }
    return segundos;
}

} // namespace

Medida MedirCriticas(TEstadoEcontas &estado, bool &bloqueou)
{
    Cronometro cronometro;
    btnCriticasClick(estado);
    Medida medida = cronometro.parar(0, 1);
    medida.lidas = estado.linhasLidasNaExecucao;
    bloqueou = estado.ErroCritica;
    return medida;
}

Medida MedirGeracao(TEstadoEcontas &estado)
{
    Cronometro cronometro;
    if (!btnGeracaoClick(estado))
        throw Falha(QStringLiteral("A geração de %1 parou antes de terminar").arg(estado.competencia));
    Medida medida = cronometro.parar(0, 0);
    medida.lidas = estado.linhasLidasNaExecucao;
    medida.escritas = ContarLinhasTrabalho(estado.competencia).total();
    return medida;
}

Medida MedirExportacao(TEstadoEcontas &estado, const QString &pasta, qint64 &bytes,
                       GravadorDeConsultas *doResumo)
{
    const QString destino = pasta + QStringLiteral("/envio-") + estado.competencia;
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    estado.caminhoArquivo = destino;
    const qint64 lidas = ContarLinhasTrabalho(estado.competencia).total();
    Cronometro cronometro;
    QList<QPair<QString, double>> statuses;
    const QMetaObject::Connection registro =
        QObject::connect(&Operador().progresso(), &TProgresso::statusMudou, [&](const QString &status) {
            statuses.append({status, cronometro.segundos()});
            if (doResumo)
                doResumo->ligar(status == StatusDaConferencia());
        });
    if (doResumo)
        doResumo->ligar(false);
    ExportarArquivos(estado);
    QObject::disconnect(registro);
    Medida medida = cronometro.parar(lidas, 0);
    medida.segundosResumo = segundosDoResumo(statuses, medida.segundos);
    const ConteudoPasta escrito = conteudo(destino);
    medida.escritas = escrito.linhas;
    bytes = escrito.bytes;
    return medida;
}

Medida MedirConferencia(const TEstadoEcontas &estado, const QString &anterior)
{
    const OpcoesConferencia opcoes{.anterior = anterior};
    const qint64 lidas =
        ContarLinhasTrabalho(estado.competencia).total() +
        ContarLinhasTrabalho(anterior.isEmpty() ? CompetenciaAnterior(estado.competencia) : anterior).total();
    Cronometro cronometro;
    const ResultadoConferencia r = Conferir(estado, opcoes);
    return cronometro.parar(lidas, r.achados.size());
}

QByteArray RetratoDaGeracao(const QString &competencia)
{
    QStringList linhas;
    for (const TabelaTrabalho *tabela : TabelasTrabalho::Todas()) {
        RowSet r = RowSet::abrir("SELECT * FROM " + tabela->nome() + " WHERE competencia = ?", {competencia});
        for (r.first(); !r.eof(); r.next()) {
            QStringList valores = {tabela->nome()};
            for (int c = 0; c < r.quantidadeCampos(); ++c)
                valores << r.texto(c);
            linhas << valores.join(QLatin1Char('|'));
        }
    }
    linhas.sort();
    QCryptographicHash sha(QCryptographicHash::Sha256);
    for (const QString &linha : std::as_const(linhas)) {
        sha.addData(linha.toUtf8());
        sha.addData(QByteArrayView("\n"));
    }
    return sha.result();
}
