#pragma once
// A whole file written under a temporary name in the destination's folder and renamed into place when
// complete and on disk (synced): the destination never holds a partial file, and an earlier one stays
// until it is replaced. A failure says its cause in Portuguese ("Não há espaço no disco ...").
#include <QByteArray>
#include <QString>

void GravarArquivoInteiro(const QString &destino, const QByteArray &conteudo);
