#include "resumo/pdf/PdfResumo.h"

#include "common/Operador.h"

#include "resumo/FormatoValores.h"
#include "resumo/TextoResumo.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

#include <unistd.h>

namespace {

// An amount in a table whose caption already says the currency.
QString valor(Dinheiro v)
{
    return FormatarReais(v).mid(3);
}

QString celula(const QString &texto, bool numero = false)
{
    return QStringLiteral("<td%1>%2</td>")
        .arg(numero ? QStringLiteral(" align=\"right\" style=\"white-space: nowrap\"") : QString(),
             texto.toHtmlEscaped());
}

// The lines of a list a report lays out; the rest are counted under it. A clerk reads the first ones,
// and laying tens of thousands of table rows out would take minutes.
constexpr int LinhasPorGrupo = 100;

// The differences left without an explanation first, then the largest.
bool MaisImportante(const DiferencaServidor *a, const DiferencaServidor *b)
{
    if (a->semExplicacao() != b->semExplicacao())
        return a->semExplicacao();
    const auto tamanho = [](const DiferencaServidor *d) {
        return std::abs(d->diferencaProventos().dezMilesimos()) +
               std::abs(d->diferencaDescontos().dezMilesimos());
    };
    return tamanho(a) > tamanho(b);
}

// A table's header row, repeated at the top of every page the table goes on to.
QString cabecalho(const QStringList &titulos)
{
    QString html = QStringLiteral("<thead><tr>");
    for (const QString &t : titulos)
        html += QStringLiteral("<th bgcolor=\"#dddddd\"%1>")
                    .arg(t == QLatin1String("Descrição") || t == QLatin1String("Nome")
                             ? QStringLiteral(" width=\"20%\"")
                             : QString()) +
                t.toHtmlEscaped() + QStringLiteral("</th>");
    return html + QStringLiteral("</tr></thead>");
}

QString linhaUnidade(const QString &ug, const QString &uo, const QString &descricao, const TotaisResumo &t,
                     bool destaque)
{
    QString html = destaque ? QStringLiteral("<tr bgcolor=\"#f0f0f0\">") : QStringLiteral("<tr>");
    html += celula(ug, true) + celula(uo, true) + celula(descricao);
    for (qint64 n : t.registros)
        html += celula(QString::number(n), true);
    html += celula(QString::number(t.servidores()), true) + celula(QString::number(t.pagamentos()), true);
    for (Dinheiro v : {t.remuneracaoBase, t.gratificacoes, t.outrasRemuneracoes, t.descontos,
                       t.contribuicaoPrevidenciaria, t.irrf})
        html += celula(valor(v), true);
    html += celula(QStringLiteral("%1 (%2)").arg(t.diarias).arg(valor(t.valorDiarias)), true);
    return html + QStringLiteral("</tr>");
}

QString tabelaResumo(const ResumoCompetencia &r)
{
    QStringList titulos = {QStringLiteral("UG"), QStringLiteral("UO"), QStringLiteral("Descrição")};
    for (const char *tipo : TiposDeRegistro)
        titulos << QLatin1String(tipo);
    // Short captions, a slightly smaller type and little padding leave the width to the descriptions
    // (the amounts do not wrap): at a large municipality nine-digit amounts fill most of the page.
    titulos << QStringLiteral("Serv.") << QStringLiteral("Pagtos.") << QStringLiteral("Rem. base")
            << QStringLiteral("Gratif.") << QStringLiteral("Outras rem.") << QStringLiteral("Descontos")
            << QStringLiteral("Contrib. prev.") << QStringLiteral("IRRF") << QStringLiteral("Diárias");
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" "
                                  "style=\"font-size: 6.5pt\">") +
                   cabecalho(titulos);
    for (const LinhaResumo &l : r.linhas)
        html += linhaUnidade(l.ug, l.uo, l.descricao, l.totais, l.eUnidadeGestora());
    html += linhaUnidade(QString(), QString(), QStringLiteral("Total da competência"), r.geral, true);
    return html + QStringLiteral("</table>");
}

QString tabelaDiferencas(const Reconciliacao &rec)
{
    QString html =
        QStringLiteral("<p>") + TextoTotaisReconciliacao(rec).toHtmlEscaped() + QStringLiteral("</p>");
    if (rec.diferencas.isEmpty())
        return html + QStringLiteral("<p>Nenhuma diferença entre a folha e o envio.</p>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">") +
            cabecalho({QStringLiteral("Matrícula"), QStringLiteral("Nome"), QStringLiteral("Proventos folha"),
                       QStringLiteral("Proventos envio"), QStringLiteral("Descontos folha"),
                       QStringLiteral("Descontos envio"), QStringLiteral("Motivo")});
    std::vector<const DiferencaServidor *> listadas;
    for (const DiferencaServidor &d : rec.diferencas)
        listadas.push_back(&d);
    if (listadas.size() > size_t(LinhasPorGrupo)) {
        std::stable_sort(listadas.begin(), listadas.end(), MaisImportante);
        listadas.resize(LinhasPorGrupo);
    }
    for (const DiferencaServidor *d : listadas) {
        html += (d->semExplicacao() ? QStringLiteral("<tr bgcolor=\"#ffe0e0\">") : QStringLiteral("<tr>")) +
                celula(d->matricula) + celula(d->nome) + celula(FormatarReais(d->proventosFolha), true) +
                celula(FormatarReais(d->proventosEnvio), true) +
                celula(FormatarReais(d->descontosFolha), true) +
                celula(FormatarReais(d->descontosEnvio), true) + QStringLiteral("<td>") +
                d->motivos.join(QStringLiteral("; ")).toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
    if (const qsizetype fora = rec.diferencas.size() - qsizetype(listadas.size()); fora > 0)
        html +=
            QStringLiteral("<p>Mostrados os %1 servidores de maior diferença, primeiro os sem explicação; "
                           "mais %2 com diferença não estão neste relatório (o comando resumo e seu "
                           "--json listam todos).</p>")
                .arg(listadas.size())
                .arg(fora);
    html += QStringLiteral("<p>Servidores com diferença: %1; sem explicação: %2</p>")
                .arg(rec.diferencas.size())
                .arg(rec.servidoresSemExplicacao());
    return html;
}

// The Conferência: the counts of each group, every finding, and the units beside the month compared with.
QString secaoConferencia(const ResultadoConferencia &r)
{
    QString html =
        QStringLiteral("<h3>Conferência</h3><p>") + TextoContagemConferencia(r).toHtmlEscaped() +
        (r.anterior.isEmpty() ? QString()
                              : QStringLiteral("; comparada com %1").arg(CompetenciaLegivel(r.anterior))) +
        QStringLiteral("</p>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">") +
            cabecalho({QStringLiteral("Nível"), QStringLiteral("Grupo"), QStringLiteral("Achados")});
    for (const GrupoAchado &g : GruposAchados()) {
        const int n = r.quantidade(QLatin1String(g.codigo));
        if (n > 0)
            html += QStringLiteral("<tr>") + celula(NomeDoNivel(g.nivel)) +
                    celula(QLatin1String(g.codigo) + QStringLiteral(" - ") + g.titulo) +
                    celula(QString::number(n), true) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (!r.achados.isEmpty()) {
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">") +
                cabecalho({QStringLiteral("Nível"), QStringLiteral("Grupo"), QStringLiteral("UG"),
                           QStringLiteral("UO"), QStringLiteral("Matrícula"), QStringLiteral("Nome"),
                           QStringLiteral("Valor"), QStringLiteral("Motivo")});
        // The findings come group after group: each group's first lines, then how many more it has.
        const QString arquivo = NomeArquivoConferencia(r.competencia);
        const auto restantes = [&](const QString &grupo, int fora) {
            return QStringLiteral("<tr><td colspan=\"8\"><i>%1: mais %2 achados deste grupo; a lista "
                                  "completa está em %3.</i></td></tr>")
                .arg(grupo.toHtmlEscaped())
                .arg(fora)
                .arg(arquivo.toHtmlEscaped());
        };
        QString grupo;
        int doGrupo = 0;
        for (const Achado &a : r.achados) {
            if (a.grupo != grupo) {
                if (doGrupo > LinhasPorGrupo)
                    html += restantes(grupo, doGrupo - LinhasPorGrupo);
                grupo = a.grupo;
                doGrupo = 0;
            }
            if (++doGrupo > LinhasPorGrupo)
                continue;
            html += (a.nivel() == NivelAchado::Impeditivo ? QStringLiteral("<tr bgcolor=\"#ffe0e0\">")
                                                          : QStringLiteral("<tr>")) +
                    celula(NomeDoNivel(a.nivel())) + celula(a.grupo) + celula(a.ug) + celula(a.uo) +
                    celula(a.chave) + celula(a.nome) + celula(a.valor) + celula(MotivoComAceite(a)) +
                    QStringLiteral("</tr>");
        }
        if (doGrupo > LinhasPorGrupo)
            html += restantes(grupo, doGrupo - LinhasPorGrupo);
        html += QStringLiteral("</table>");
    }
    if (r.unidades.isEmpty())
        return html;
    const QString antes = CompetenciaLegivel(r.anterior);
    const QString agora = CompetenciaLegivel(r.competencia);
    html += QStringLiteral("<p>Unidades, %1 e %2:</p>").arg(antes, agora) +
            QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">") +
            cabecalho({QStringLiteral("UG"), QStringLiteral("UO"), QStringLiteral("Descrição"),
                       QStringLiteral("Servidores ") + antes, QStringLiteral("Servidores ") + agora,
                       QStringLiteral("Bruto ") + antes, QStringLiteral("Bruto ") + agora,
                       QStringLiteral("Diferença")});
    for (const QuadroUnidade &q : r.unidades)
        html += QStringLiteral("<tr>") + celula(q.ug, true) + celula(q.uo, true) + celula(q.descricao) +
                celula(QString::number(q.servidoresAntes), true) +
                celula(QString::number(q.servidoresAgora), true) + celula(valor(q.brutoAntes), true) +
                celula(valor(q.brutoAgora), true) + celula(valor(q.brutoAgora - q.brutoAntes), true) +
                QStringLiteral("</tr>");
    return html + QStringLiteral("</table>");
}

// The page number sits at the bottom right, under the text.
qreal alturaDoRodape(const QFontMetricsF &medidas, const QPdfWriter &escritor)
{
    return medidas.height() + 5 * escritor.logicalDpiY() / 72.0;
}

} // namespace

QString HtmlResumo(const DocumentoResumo &d)
{
    const QString competencia = d.competencia.left(2) + QLatin1Char('/') + d.competencia.mid(2);
    QString html = QStringLiteral("<html><body style=\"font-size: 7pt\"><h2>%1</h2>"
                                  "<p><b>Município:</b> %2<br><b>Competência:</b> %3<br><b>Data:</b> %4<br>"
                                  "<b>Operador:</b> %5</p>")
                       .arg(d.somenteConferencia ? QStringLiteral("Conferência do envio e-Contas")
                                                 : QStringLiteral("Resumo do envio e-Contas"),
                            d.municipio.toHtmlEscaped(), competencia,
                            d.data.toString(QStringLiteral("dd/MM/yyyy HH:mm")), d.operador.toHtmlEscaped());
    if (d.envio > 0)
        html.replace(QStringLiteral("</p>"), QStringLiteral("<br><b>Envio nº %1</b></p>").arg(d.envio));
    if (!d.somenteConferencia)
        html +=
            QStringLiteral("<h3>Resumo por unidade (valores em R$)</h3>") + tabelaResumo(d.resumo) +
            // Why 043 here is less than the rows the generation wrote (its status and the history).
            QStringLiteral("<p>043: os itens que vão ao arquivo (tipo de gratificação 0 ou 1). A geração "
                           "grava em ECONTAS_043 também os itens dos demais tipos, que o arquivo não leva; "
                           "por isso o total de 043 da geração pode ser maior.</p>") +
            QStringLiteral("<h3>Conferência com a folha</h3>") + tabelaDiferencas(d.reconciliacao);
    if (d.conferencia)
        html += secaoConferencia(*d.conferencia);
    return html + QStringLiteral("</body></html>");
}

void ConfigurarPaginasDoResumo(QPdfWriter &escritor, const QString &competencia)
{
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    escritor.setResolution(300);
    escritor.setTitle(QStringLiteral("Resumo do envio e-Contas %1").arg(competencia));
    escritor.setCreator(QStringLiteral("TvEcontas"));
}

// Laid out once, for the writer's own resolution, over the whole width inside the page's margins: the
// unit table needs every millimetre of it at a large municipality, or its description column is
// squeezed to a letter a line. (QTextDocument::print() would add 2 cm more on each side and lay a copy
// of the document out three times.) The text goes into the page already set up: setHtml() would have
// the layout start over from the top and lay the long tables out a second time when the pages are
// counted.
void DiagramarResumo(QTextDocument &texto, const QString &html, QPdfWriter &escritor)
{
    texto.documentLayout()->setPaintDevice(&escritor);
    const QFontMetricsF medidas(texto.defaultFont(), &escritor);
    texto.setDocumentMargin(0);
    texto.setPageSize(QSizeF(escritor.width(), escritor.height() - alturaDoRodape(medidas, escritor)));
    QTextCursor(&texto).insertHtml(html);
}

QString StatusPaginaDoResumo(int pagina, int paginas)
{
    return QStringLiteral("Gravando o resumo em PDF: página %1 de %2").arg(pagina).arg(paginas);
}

QByteArray PdfResumo(const DocumentoResumo &documento)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&buffer);
    ConfigurarPaginasDoResumo(escritor, documento.competencia);
    QTextDocument texto;
    DiagramarResumo(texto, HtmlResumo(documento), escritor);
    const QSizeF pagina = texto.pageSize();
    const QFont fonte(texto.defaultFont());
    const qreal baseDoNumero = escritor.height() - QFontMetricsF(fonte, &escritor).descent();
    QPainter pintor(&escritor);
    const int paginas = texto.pageCount();
    for (int indice = 0; indice < paginas; ++indice) {
        MostrarStatusNoLaco(StatusPaginaDoResumo(indice + 1, paginas));
        if (indice > 0)
            escritor.newPage();
        const QRectF vista(QPointF(0, indice * pagina.height()), pagina);
        pintor.save();
        pintor.translate(0, -vista.top());
        pintor.setClipRect(vista);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = vista;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        texto.documentLayout()->draw(&pintor, contexto);
        pintor.restore();
        pintor.setFont(fonte);
        const QString numero = QString::number(indice + 1);
        pintor.drawText(qRound(pagina.width() - pintor.fontMetrics().horizontalAdvance(numero)),
                        qRound(baseDoNumero), numero);
    }
    pintor.end();
    buffer.close();
    return bytes;
}

void UsarPlataformaSemTelaSeNenhumaEscolhida()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Run from cron or a service there is no session runtime folder; the graphics platform would use
    // a private one under the temporary folder anyway, and say so on stderr, which a batch command's
    // caller reads as an error. Give it that folder beforehand.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString pasta = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(getuid());
        if (QDir().mkpath(pasta) &&
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta));
    }
}

void InstalarPdfResumo()
{
    InstalarGeradorPdfResumo(PdfResumo);
}
