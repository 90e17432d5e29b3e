/*
 * Assembles the summary report from the e-Contas state and writes its files. The PDF generator is
 * a function pointer each program installs at start; until then GerarPdfResumo raises Falha.
 * GravarArquivosResumo writes the PDF, then the summary CSV, then the Conferência CSV when the
 * document holds one, each file whole through GravarArquivoInteiro.
 */
#include "resumo/DocumentoResumo.h"

#include "common/Falha.h"
#include "econtas/EstadoEcontas.h"

#include "common/Relogio.h"
#include "resumo/CsvResumo.h"
#include "resumo/GravacaoArquivo.h"

#include <QDir>

namespace {
GeradorPdfResumo g_geradorPdf = nullptr;
}

DocumentoResumo CabecalhoDoDocumento(const TEstadoEcontas &estado)
{
    DocumentoResumo d;
    const QString cidade = estado.fdtblCliente.texto(QStringLiteral("CIDADE"));
    const QString entidade = estado.fdtblCliente.texto(QStringLiteral("DESCRICAO"));
    // With no city the entity's name stands alone; otherwise it reads "ENTIDADE - CIDADE".
    d.municipio = cidade.isEmpty() ? entidade : entidade + QStringLiteral(" - ") + cidade;
    d.competencia = estado.competencia;
    d.operador = estado.usuario;
    d.data = Agora();
    return d;
}

DocumentoResumo MontarDocumentoResumo(const TEstadoEcontas &estado, const TabelasEnviadas *tabelas)
{
    DocumentoResumo d = CabecalhoDoDocumento(estado);
    // A null tabelas is passed on as it is to both the summary and the reconciliation.
    d.resumo = CalcularResumo(estado.competencia, tabelas);
    d.reconciliacao = Reconciliar(estado, tabelas);
    return d;
}

void InstalarGeradorPdfResumo(GeradorPdfResumo gerador)
{
    g_geradorPdf = gerador;
}

QByteArray GerarPdfResumo(const DocumentoResumo &documento)
{
    if (!g_geradorPdf)
        throw Falha(QStringLiteral("O gerador do relatório em PDF não está disponível neste programa."));
    return g_geradorPdf(documento);
}

QString NomeBaseResumo(const QString &competencia)
{
    return QStringLiteral("RESUMO-") + competencia;
}

QStringList GravarArquivosResumo(const DocumentoResumo &documento, const QString &pasta)
{
    const QString base = QDir(pasta).filePath(NomeBaseResumo(documento.competencia));
    const QString pdf = base + QStringLiteral(".pdf");
    const QString csv = base + QStringLiteral(".csv");
    // The PDF goes first, so a missing generator raises Falha before any file is written. A
    // failure on a later file leaves the files already written in place.
    GravarArquivoInteiro(pdf, GerarPdfResumo(documento));
    GravarArquivoInteiro(csv, ConteudoCsvResumo(documento.resumo));
    if (!documento.conferencia)
        return {pdf, csv};
    const QString conferencia = QDir(pasta).filePath(NomeArquivoConferencia(documento.competencia));
    GravarArquivoInteiro(conferencia, ConteudoCsvConferencia(*documento.conferencia));
    return {pdf, csv, conferencia};
}
